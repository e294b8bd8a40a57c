// What the cutting dialog remembers between runs, in "pltset.esf" below the program
// folder: the chosen cutter, the two scales, scope, knife offset and origin offset.
// The plot preview reads the same record.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::output {

struct PlotSettings {
  static constexpr std::size_t RecordSize = 284;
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

  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files), always true. Fields are read in record order, each whole or not at all; a
  // shorter file leaves the rest as they are (the defaults for a new object) and says so
  // once.
  static constexpr std::size_t ReadLimit = RecordSize;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  std::vector<std::uint8_t> Serialize() const;
  // False when the bytes end before the last field (the fields before it are applied).
  bool Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace kerf::output
