// The byte layout of "autosave.esf", exact as users' files have it: one int32,
// little-endian, the interval in seconds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "document/autosave_settings.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct AutosaveRecord {
  static constexpr std::size_t Size = 4;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const AutosaveSettings& settings);
  // False, unchanged, when the bytes are short. A negative interval reads as off, one past
  // the limits as the nearest limit.
  static bool Deserialize(std::span<const std::uint8_t> bytes, AutosaveSettings& settings);
  // The reading rule for the file `path`: a short file is damaged, false, default kept,
  // one warning.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path,
                   AutosaveSettings& settings, Notifier& notifier);
};

}  // namespace kerf::document
