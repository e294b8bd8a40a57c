// The scale factor of the Scale command's dialog, remembered in "inscale.esf" below the
// program folder as one 32-bit float, and the range the dialog accepts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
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

  static std::string FilePath();  // user folder + "/Config/inscale.esf"

  // False, factor 1.0, when the file is missing or unreadable. A file shorter than 4
  // bytes or holding a factor the dialog would refuse (NaN, out of range) also gives 1.0,
  // with one warning.
  bool Load(Notifier& notifier) { return LoadFrom(FilePath(), notifier); }
  bool LoadFrom(const std::string& path, Notifier& notifier);
  // False, old file kept, when the file cannot be written (ignored by the dialog).
  bool Save() const { return SaveTo(FilePath()); }
  bool SaveTo(const std::string& path) const;

  std::vector<std::uint8_t> Serialize() const;
};

}  // namespace kerf::import
