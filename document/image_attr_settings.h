// Whether the image attribute dialog links width and height, kept in "imageattr.esf"
// below the program folder: written as 4 bytes, read back as its first 2.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct ImageAttrSettings {
  static constexpr std::size_t RecordSize = 4;

  std::int32_t keepRatio = 1;  // check state of "Ratio": non-zero = checked

  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files); fewer than 2 bytes are damaged: false, the state stays, one warning.
  static constexpr std::size_t ReadLimit = RecordSize;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  std::vector<std::uint8_t> Serialize() const;
  bool Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace kerf::document
