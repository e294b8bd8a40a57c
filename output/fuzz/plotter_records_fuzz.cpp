// Reads arbitrary bytes as a plotter definition and as the cutting dialog's record, then
// writes what was read and reads it again: damaged input must be refused or read as far
// as it goes, and the written record must read back to the very same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/notifier.h"
#include "output/plot_settings_record.h"
#include "output/plotter.h"

namespace {

void PlotterDefinition(std::span<const std::uint8_t> bytes) {
  const auto first = kerf::output::CPlotter::Deserialize(bytes);
  if (!first) return;
  const auto written = first->Serialize();
  const auto second = kerf::output::CPlotter::Deserialize(written);
  if (!second || second->Serialize() != written) __builtin_trap();
}

// As the settings store reads the file: its first ReadLimit bytes.
void PlotSettings(std::span<const std::uint8_t> bytes) {
  using Layout = kerf::output::PlotSettingsRecord;
  kerf::SilentNotifier notifier;
  kerf::output::PlotSettings first;
  (void)Layout::Read(bytes.first(std::min(bytes.size(), Layout::ReadLimit)), "fuzz.esf", first,
                     notifier);
  const auto written = Layout::Serialize(first);
  kerf::output::PlotSettings second;
  if (!Layout::Read(written, "fuzz.esf", second, notifier)) __builtin_trap();
  if (Layout::Serialize(second) != written) __builtin_trap();
}

}  // namespace

// The first byte picks the record, the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    PlotterDefinition(bytes);
  } else {
    PlotSettings(bytes);
  }
  return 0;
}
