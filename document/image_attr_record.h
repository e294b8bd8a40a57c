// The byte layout of "imageattr.esf", exact as users' files have it: written as an int32
// (little-endian), read back as its first 2 bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "document/image_attr_settings.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct ImageAttrRecord {
  static constexpr std::size_t Size = 4;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const ImageAttrSettings& settings);
  // False, unchanged, when fewer than 2 bytes.
  static bool Deserialize(std::span<const std::uint8_t> bytes, ImageAttrSettings& settings);
  // The reading rule for the file `path`: fewer than 2 bytes are damaged, false, the state
  // stays, one warning.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path,
                   ImageAttrSettings& settings, Notifier& notifier);
};

}  // namespace kerf::document
