// Reads arbitrary bytes as a plotter definition and as the cutting dialog's record, then
// writes what was read and reads it again: damaged input must be refused or read as far
// as it goes, and the written record must read back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/notifier.h"
#include "output/plot_settings.h"
#include "output/plotter.h"
#include "testing/memory_file.h"

namespace {

void PlotterDefinition(std::span<const std::uint8_t> bytes) {
  const auto first = kerf::output::CPlotter::Deserialize(bytes);
  if (!first) return;
  const auto written = first->Serialize();
  const auto second = kerf::output::CPlotter::Deserialize(written);
  if (!second || second->Serialize() != written) __builtin_trap();
}

void PlotSettings(std::span<const std::uint8_t> bytes) {
  static kerf::testing::MemoryFile file;
  kerf::SilentNotifier notifier;
  file.Fill(bytes);
  kerf::output::PlotSettings first;
  (void)first.LoadFrom(file.Path(), notifier);
  const auto written = first.Serialize();
  file.Fill(written);
  kerf::output::PlotSettings second;
  if (!second.LoadFrom(file.Path(), notifier)) __builtin_trap();
  if (second.Serialize() != written) __builtin_trap();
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
