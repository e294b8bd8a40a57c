// The weeding check settings' bytes; see weeding_record.h.
#include "document/weeding_record.h"

#include "model/record_io.h"

namespace kerf::document {

// Converts the weeding settings to bytes and back, width first and ask flag second, an order both
// directions must share. Read adds repair on top of Deserialize.
std::vector<std::uint8_t> WeedingRecord::Serialize(const CWeedingSettings& settings) {
  model::RecordWriter writer;
  writer.Write(settings.minWidth);
  writer.Write(settings.askBeforePlot);
  return writer.Bytes();
}

bool WeedingRecord::Deserialize(std::span<const std::uint8_t> bytes, CWeedingSettings& settings) {
  model::RecordReader reader(bytes);
  // Stops at the first field that fails: four bytes set the width and leave the flag as it was.
  return reader.Read(settings.minWidth) && reader.Read(settings.askBeforePlot);
}

bool WeedingRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                         CWeedingSettings& settings, Notifier& notifier) {
  if (!Deserialize(bytes, settings) || !CWeedingSettings::ValidWidth(settings.minWidth)) {
    // A width of 250 is over the 100 limit and becomes 0.1; a short record with a usable width
    // keeps it.
    if (!CWeedingSettings::ValidWidth(settings.minWidth)) {
      settings.minWidth = CWeedingSettings{}.minWidth;
    }
    model::ReportDamagedRecord(notifier, path, "the missing settings keep their values");
  }
  return true;
}

}  // namespace kerf::document
