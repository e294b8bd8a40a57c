// What the cutting dialog remembers between runs, in "pltset.esf" of the user's Config
// folder (its bytes: plot_settings_record.h): the chosen cutter, the two scales, scope,
// knife offset and origin offset. The plot preview reads the same record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kerf::output {

struct PlotSettings {
  static constexpr std::size_t PrinterNameSize = 260;

  std::array<char, PrinterNameSize> printerName{};  // NUL-terminated
  float paperScale = 1.0f;
  float knifeScale = 1.0f;
  std::int16_t savedPaper = 0;
  std::int16_t allElements = 1;  // 1 all elements, 0 the selected ones
  float knifeOffset = 0.0f;      // cm
  float offsetPaper = 0.0f;      // cm, plotter X
  float offsetKnife = 0.0f;      // cm, plotter Y

  std::string PrinterName() const;
  // Cut to 259 bytes, as the dialog's field allows.
  void SetPrinterName(std::string_view name);
};

}  // namespace kerf::output
