// The last grid of the Multi Paste command, kept in "mpaste.esf" below the program folder:
// how many copies across and up, and the gaps between them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct CMultiPasteSettings {
  static constexpr std::size_t RecordSize = 16;

  std::int32_t horzTimes = 1;
  std::int32_t vertTimes = 1;
  float horzInterval = 1.0f;  // cm
  float vertInterval = 1.0f;  // cm

  static std::string FilePath();  // user folder + "/Config/mpaste.esf"

  // False, nothing changed, when the file is missing. A short file gives the fields it
  // holds whole, keeps the others and says so once.
  bool Load(Notifier& notifier) { return LoadFrom(FilePath(), notifier); }
  bool LoadFrom(const std::string& path, Notifier& notifier);
  // False, old file kept, when the file cannot be written (the dialog closes anyway).
  bool Save() const { return SaveTo(FilePath()); }
  bool SaveTo(const std::string& path) const;

  std::vector<std::uint8_t> Serialize() const;
  // False when the bytes do not hold the whole record (the fields present are applied).
  bool Deserialize(std::span<const std::uint8_t> bytes);

  bool operator==(const CMultiPasteSettings&) const = default;
};

}  // namespace kerf::document
