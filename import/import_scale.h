// The scale factor of the Scale command's dialog, remembered in "inscale.esf" below the
// program folder as one 32-bit float, and the range the dialog accepts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::import {

inline constexpr float MinimumScale = 0.0001f;
inline constexpr float MaximumScale = 10000.0f;
inline constexpr const char* InvalidScaleMessage = "Invalidate scale";

// True for factors in [0.0001, 10000]; false for anything else, NaN included.
bool IsValidScale(double factor);

struct ImportScale {
  static constexpr std::size_t RecordSize = 4;

  float factor = 1.0f;

  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files). Fewer than 4 bytes or a factor the dialog would refuse (NaN, out of range)
  // give false and 1.0, with one warning.
  static constexpr std::size_t ReadLimit = RecordSize;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  std::vector<std::uint8_t> Serialize() const;
};

}  // namespace kerf::import
