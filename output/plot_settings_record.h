// The byte layout of "pltset.esf", exact as users' files have it: 284 bytes,
// little-endian: the printer name (260 bytes, NUL-terminated), float paper scale, float
// knife scale, int16 saved paper, int16 scope, float knife offset, float paper offset,
// float knife-axis offset (cm).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "output/plot_settings.h"

namespace kerf {
class Notifier;
}

namespace kerf::output {

struct PlotSettingsRecord {
  static constexpr std::size_t Size = 284;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const PlotSettings& settings);
  // False when the bytes end before the last field (the fields before it are applied).
  static bool Deserialize(std::span<const std::uint8_t> bytes, PlotSettings& settings);
  // The reading rule for the file `path`, always true: fields are read in record order,
  // each whole or not at all; a shorter file leaves the rest as they are (the defaults for
  // a new record) and says so once.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path,
                   PlotSettings& settings, Notifier& notifier);
};

}  // namespace kerf::output
