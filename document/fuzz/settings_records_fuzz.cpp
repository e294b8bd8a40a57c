// Reads arbitrary bytes as each settings record of the documents and the editor, then
// writes what was read and reads that again: any input must load or be refused with a
// message, and the written record must read back to the very same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/attribute_record.h"
#include "document/doc_settings_record.h"
#include "document/image_attr_record.h"
#include "document/multi_paste_record.h"
#include "lettering/text_settings_record.h"
#include "model/notifier.h"

namespace {

// As the settings store reads a file: its first ReadLimit bytes.
template <typename Layout, typename Record>
void RoundTrip(std::span<const std::uint8_t> bytes) {
  kerf::SilentNotifier notifier;
  Record first;
  (void)Layout::Read(bytes.first(std::min(bytes.size(), Layout::ReadLimit)), "fuzz.esf", first,
                     notifier);
  const auto written = Layout::Serialize(first);
  Record second;
  if (!Layout::Read(written, "fuzz.esf", second, notifier)) __builtin_trap();
  if (Layout::Serialize(second) != written) __builtin_trap();
}

}  // namespace

// The first byte picks the record, the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      RoundTrip<kerf::document::AttributeRecord, kerf::document::CAttribute>(bytes);
      break;
    case 1:
      RoundTrip<kerf::document::DocSettingsRecord, kerf::document::DocSettings>(bytes);
      break;
    case 2:
      RoundTrip<kerf::document::ImageAttrRecord, kerf::document::ImageAttrSettings>(bytes);
      break;
    case 3:
      RoundTrip<kerf::document::MultiPasteRecord, kerf::document::CMultiPasteSettings>(bytes);
      break;
    default:
      RoundTrip<kerf::lettering::TextSettingsRecord, kerf::lettering::TextSettings>(bytes);
      break;
  }
  return 0;
}
