// Whether the image attribute dialog links width and height, kept in "imageattr.esf"
// below the program folder: written as 4 bytes, read back as its first 2.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct ImageAttrSettings {
  static constexpr std::size_t RecordSize = 4;

  std::int32_t keepRatio = 1;  // check state of "Ratio": non-zero = checked

  static std::string FilePath();  // user folder + "/Config/imageattr.esf"

  // False, nothing changed, when the file is missing; a file of fewer than 2 bytes is
  // damaged: the state stays and one warning says so.
  bool Load(Notifier& notifier) { return LoadFrom(FilePath(), notifier); }
  bool LoadFrom(const std::string& path, Notifier& notifier);
  // False, old file kept, when the file cannot be written; the dialog says nothing.
  bool Save() const { return SaveTo(FilePath()); }
  bool SaveTo(const std::string& path) const;

  std::vector<std::uint8_t> Serialize() const;
  bool Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace kerf::document
