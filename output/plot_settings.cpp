// Cutting dialog settings record; see plot_settings.h.
#include "output/plot_settings.h"

#include "model/record_io.h"

namespace kerf::output {

std::string PlotSettings::PrinterName() const {
  return model::FixedFieldText(printerName);
}

void PlotSettings::SetPrinterName(std::string_view name) {
  model::SetFixedFieldText(printerName, name.substr(0, PrinterNameSize - 1));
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

bool PlotSettings::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                        Notifier& notifier) {
  if (!Deserialize(bytes)) {
    model::ReportDamagedRecord(notifier, path, "the missing settings keep their defaults");
  }
  return true;
}

}  // namespace kerf::output
