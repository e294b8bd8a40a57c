// Cutting dialog settings record; see plot_settings.h.
#include "output/plot_settings.h"

#include "model/program_folder.h"
#include "model/record_io.h"

namespace kerf::output {

std::string PlotSettings::PrinterName() const {
  return model::FixedFieldText(printerName);
}

void PlotSettings::SetPrinterName(std::string_view name) {
  model::SetFixedFieldText(printerName, name.substr(0, PrinterNameSize - 1));
}

std::string PlotSettings::FilePath() {
  return UserPath("/Config/pltset.esf");
}

std::vector<std::uint8_t> PlotSettings::Serialize() const {
  model::RecordWriter writer;
  writer.WriteFixedString(PrinterName(), PrinterNameSize);
  writer.Write(paperScale);
  writer.Write(knifeScale);
  writer.Write(savedPaper);
  writer.Write(allElements);
  writer.Write(knifeOffset);
  writer.Write(offsetPaper);
  writer.Write(offsetKnife);
  return writer.Bytes();
}

bool PlotSettings::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  if (reader.ReadBytes(printerName)) printerName.back() = '\0';
  return reader.Read(paperScale) && reader.Read(knifeScale) && reader.Read(savedPaper) &&
         reader.Read(allElements) && reader.Read(knifeOffset) && reader.Read(offsetPaper) &&
         reader.Read(offsetKnife);
}

bool PlotSettings::LoadFrom(const std::string& path, Notifier& notifier) {
  const auto bytes = model::ReadRecordFile(path, RecordSize);
  if (!bytes) return false;
  if (!Deserialize(*bytes)) {
    model::ReportDamagedRecord(notifier, path, "the missing settings keep their defaults");
  }
  return true;
}

bool PlotSettings::SaveTo(const std::string& path) const {
  return model::SaveRecordFile(path, Serialize());
}

}  // namespace kerf::output
