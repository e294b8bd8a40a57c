// The Multi Paste grid's bytes; see multi_paste_record.h.
#include "document/multi_paste_record.h"

#include "model/record_io.h"

namespace kerf::document {

// Stores the paste grid as four consecutive values and restores them in the same order; Read turns
// a short record into a warning instead of a failure.
std::vector<std::uint8_t> MultiPasteRecord::Serialize(const CMultiPasteSettings& settings) {
  model::RecordWriter writer;
  writer.Write(settings.horzTimes);
  writer.Write(settings.vertTimes);
  writer.Write(settings.horzInterval);
  writer.Write(settings.vertInterval);
  return writer.Bytes();
}

bool MultiPasteRecord::Deserialize(std::span<const std::uint8_t> bytes,
                                   CMultiPasteSettings& settings) {
  model::RecordReader reader(bytes);
  // The order must match Serialize. The chain stops at the first field that cannot be read: 10
  // bytes set both copy counts and leave both gaps as they were.
  return reader.Read(settings.horzTimes) && reader.Read(settings.vertTimes) &&
         reader.Read(settings.horzInterval) && reader.Read(settings.vertInterval);
}

bool MultiPasteRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                            CMultiPasteSettings& settings, Notifier& notifier) {
  if (!Deserialize(bytes, settings)) {
    model::ReportDamagedRecord(notifier, path, "the missing settings keep their values");
  }
  return true;
}

}  // namespace kerf::document
