// Reads arbitrary bytes as each settings record of the documents and the editor, then
// writes what was read and reads that again: any input must load or be refused with a
// message, and the written record must read back to the very same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/attribute.h"
#include "document/doc_settings.h"
#include "document/image_attr_settings.h"
#include "document/multi_paste_settings.h"
#include "lettering/text_settings.h"
#include "model/notifier.h"

namespace {

// As the settings store reads a file: its first ReadLimit bytes.
template <typename Record>
void RoundTrip(std::span<const std::uint8_t> bytes) {
  kerf::SilentNotifier notifier;
  Record first;
  (void)first.Read(bytes.first(std::min(bytes.size(), Record::ReadLimit)), "fuzz.esf", notifier);
  const auto written = first.Serialize();
  Record second;
  if (!second.Read(written, "fuzz.esf", notifier)) __builtin_trap();
  if (second.Serialize() != written) __builtin_trap();
}

}  // namespace

// The first byte picks the record, the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      RoundTrip<kerf::document::CAttribute>(bytes);
      break;
    case 1:
      RoundTrip<kerf::document::DocSettings>(bytes);
      break;
    case 2:
      RoundTrip<kerf::document::ImageAttrSettings>(bytes);
      break;
    case 3:
      RoundTrip<kerf::document::CMultiPasteSettings>(bytes);
      break;
    default:
      RoundTrip<kerf::lettering::TextSettings>(bytes);
      break;
  }
  return 0;
}
