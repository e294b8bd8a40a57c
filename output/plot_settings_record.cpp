// The cutting settings' bytes; see plot_settings_record.h.
#include "output/plot_settings_record.h"

#include "model/record_io.h"

namespace kerf::output {

// Converts the cutting settings to and from the bytes of their file. Serialize and Deserialize
// visit the same fields in the same order, so a change to one needs the same change in the other.
// Read wraps Deserialize and turns a short record into a notice.
std::vector<std::uint8_t> PlotSettingsRecord::Serialize(const PlotSettings& settings) {
  model::RecordWriter writer;
  writer.WriteFixedString(settings.PrinterName(), PlotSettings::PrinterNameSize);
  writer.Write(settings.paperScale);
  writer.Write(settings.knifeScale);
  writer.Write(settings.savedPaper);
  writer.Write(settings.allElements);
  writer.Write(settings.knifeOffset);
  writer.Write(settings.offsetPaper);
  writer.Write(settings.offsetKnife);
  return writer.Bytes();
}

bool PlotSettingsRecord::Deserialize(std::span<const std::uint8_t> bytes, PlotSettings& settings) {
  model::RecordReader reader(bytes);
  // A file may fill all 260 bytes without a NUL, so the last one is forced.
  if (reader.ReadBytes(settings.printerName)) settings.printerName.back() = '\0';
  return reader.Read(settings.paperScale) && reader.Read(settings.knifeScale) &&
         reader.Read(settings.savedPaper) && reader.Read(settings.allElements) &&
         reader.Read(settings.knifeOffset) && reader.Read(settings.offsetPaper) &&
         reader.Read(settings.offsetKnife);
}

bool PlotSettingsRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                              PlotSettings& settings, Notifier& notifier) {
  // Deserialize writes straight into settings: 264 bytes still apply the name and the paper scale.
  if (!Deserialize(bytes, settings)) {
    model::ReportDamagedRecord(notifier, path, "the missing settings keep their defaults");
  }
  return true;
}

}  // namespace kerf::output
