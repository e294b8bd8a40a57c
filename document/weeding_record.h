// The byte layout of "weeding.esf", a record of our own: 8 bytes, little-endian, float
// minimum width (cm), int32 ask before plotting.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "document/weeding_settings.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct WeedingRecord {
  static constexpr std::size_t Size = 8;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const CWeedingSettings& settings);
  // False when the bytes do not hold the whole record (the fields present are applied).
  static bool Deserialize(std::span<const std::uint8_t> bytes, CWeedingSettings& settings);
  // The reading rule for the file `path`, always true: a damaged file gives the fields it
  // holds whole, keeps the others and says so once; a width out of range keeps the
  // default.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path,
                   CWeedingSettings& settings, Notifier& notifier);
};

}  // namespace kerf::document
