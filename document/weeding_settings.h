// The weeding check's settings, kept in "weeding.esf" below the program folder: the
// smallest width a part of the cut design may have, and whether Plot asks before it
// sends a design with narrower parts (off unless the user turns it on).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct CWeedingSettings {
  static constexpr std::size_t RecordSize = 8;
  // The widths the setting takes, in cm: above 0 and at most a metre.
  static constexpr double MaxMinWidth = 100.0;

  float minWidth = 0.1f;  // cm
  std::int32_t askBeforePlot = 0;

  static std::string FilePath();  // user folder + "/Config/weeding.esf"

  // False, nothing changed, when the file is missing. A damaged file gives the fields it
  // holds whole, keeps the others and says so once; a width out of range keeps the default.
  bool Load(Notifier& notifier) { return LoadFrom(FilePath(), notifier); }
  bool LoadFrom(const std::string& path, Notifier& notifier);
  // False, old file kept, when the file cannot be written.
  bool Save() const { return SaveTo(FilePath()); }
  bool SaveTo(const std::string& path) const;

  std::vector<std::uint8_t> Serialize() const;
  bool Deserialize(std::span<const std::uint8_t> bytes);

  static bool ValidWidth(double cm) { return cm > 0 && cm <= MaxMinWidth; }

  bool operator==(const CWeedingSettings&) const = default;
};

}  // namespace kerf::document
