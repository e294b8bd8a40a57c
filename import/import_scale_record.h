// The byte layout of "inscale.esf", exact as users' files have it: one 32-bit float,
// little-endian, the factor.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "import/import_scale.h"

namespace kerf {
class Notifier;
}

namespace kerf::import {

struct ImportScaleRecord {
  static constexpr std::size_t Size = 4;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const ImportScale& scale);
  // The reading rule for the file `path`: fewer than 4 bytes or a factor the dialog would
  // refuse (NaN, out of range) give false and 1.0, with one warning.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path, ImportScale& scale,
                   Notifier& notifier);
};

}  // namespace kerf::import
