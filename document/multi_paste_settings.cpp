// Multi Paste settings record; see multi_paste_settings.h.
#include "document/multi_paste_settings.h"

#include "model/notifier.h"
#include "model/record_io.h"

namespace kerf::document {

// Writes the grid's two copy counts and two gaps in a fixed order and reads them back, with Read
// accepting short input after a warning.
std::vector<std::uint8_t> CMultiPasteSettings::Serialize() const {
  model::RecordWriter writer;
  writer.Write(horzTimes);
  writer.Write(vertTimes);
  writer.Write(horzInterval);
  writer.Write(vertInterval);
  return writer.Bytes();
}

bool CMultiPasteSettings::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  // Fields are filled one by one, so those read before a failure stay changed: 4 bytes replace
  // horzTimes and keep the other three.
  return reader.Read(horzTimes) && reader.Read(vertTimes) && reader.Read(horzInterval) &&
         reader.Read(vertInterval);
}

bool CMultiPasteSettings::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                               Notifier& notifier) {
  if (!Deserialize(bytes))
    model::ReportDamagedRecord(notifier, path, "the missing settings keep their values");
  return true;
}

}  // namespace kerf::document
