// The byte layout of "attribute.esf", exact as users' files have it: 158 bytes,
// little-endian, in file order: uint16 attribute bar shown, grid type, grid shown, grid
// snap; float grid x and y (cm); uint16 reserved; int32 line type; float width (points,
// before the layer); int32 layer; uint32 colour; the font record; the language file name
// (64 bytes, NUL-terminated).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "document/attribute.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct AttributeRecord {
  static constexpr std::size_t Size = 158;
  // A file shorter than this does not reach the colour; it is treated as damaged.
  static constexpr std::size_t MinimumSize = 30;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const CAttribute& attribute);
  // Lays the bytes over `attribute`, byte by byte as far as they reach (bytes past 158 are
  // never read); false, unchanged, when shorter than MinimumSize.
  static bool Deserialize(std::span<const std::uint8_t> bytes, CAttribute& attribute);
  // The reading rule for the file `path`: false, nothing changed, when shorter than
  // MinimumSize (one warning); a file of 30 to 157 bytes fills the fields as far as it
  // reaches (one warning).
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path,
                   CAttribute& attribute, Notifier& notifier);
};

}  // namespace kerf::document
