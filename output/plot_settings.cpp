// The cutting settings' printer name; see plot_settings.h.
#include "output/plot_settings.h"

#include "model/record_io.h"

namespace kerf::output {

std::string PlotSettings::PrinterName() const {
  return model::FixedFieldText(printerName);
}

void PlotSettings::SetPrinterName(std::string_view name) {
  model::SetFixedFieldText(printerName, name.substr(0, PrinterNameSize - 1));
}

}  // namespace kerf::output
