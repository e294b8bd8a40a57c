// Reads arbitrary bytes as each settings record of the documents and the editor, then
// writes what was read and reads that again: any input must load or be refused with a
// message, and the written record must read back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/attribute.h"
#include "document/doc_settings.h"
#include "document/image_attr_settings.h"
#include "document/multi_paste_settings.h"
#include "lettering/text_settings.h"
#include "model/notifier.h"
#include "testing/memory_file.h"

namespace {

template <typename Record>
void RoundTrip(kerf::testing::MemoryFile& file, std::span<const std::uint8_t> bytes) {
  kerf::SilentNotifier notifier;
  file.Fill(bytes);
  Record first;
  (void)first.LoadFrom(file.Path(), notifier);
  const auto written = first.Serialize();
  file.Fill(written);
  Record second;
  if (!second.LoadFrom(file.Path(), notifier)) __builtin_trap();
  if (second.Serialize() != written) __builtin_trap();
}

}  // namespace

// The first byte picks the record, the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static kerf::testing::MemoryFile file;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      RoundTrip<kerf::document::CAttribute>(file, bytes);
      break;
    case 1:
      RoundTrip<kerf::document::DocSettings>(file, bytes);
      break;
    case 2:
      RoundTrip<kerf::document::ImageAttrSettings>(file, bytes);
      break;
    case 3:
      RoundTrip<kerf::document::CMultiPasteSettings>(file, bytes);
      break;
    default:
      RoundTrip<kerf::lettering::TextSettings>(file, bytes);
      break;
  }
  return 0;
}
