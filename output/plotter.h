// A cutter's definition: the HPGL words it understands, its separators, resolution and
// the two calibration factors the adjust test measures. Stored as "<name>.drv" in the
// Plotter folder as the bare sequence of its 25 fields.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::output {

class CPlotter {
 public:
  std::string name;
  std::string language = "HPGL/HPGL2";
  std::string separator = ",";
  std::string terminator = ";";
  std::int32_t resolution = 1000;  // plotter units per inch
  float value1 = 1.0f;
  std::string lineTypeCommand = "LT";
  std::string penUpCommand = "PU";
  std::string absoluteCommand = "PA";
  std::string penDownCommand = "PD";
  std::string penSelectCommand = "SP1";
  std::string altPenSelectCommand = "SP5";
  std::string initCommand = "IN";
  std::string pageCommand = "PG";
  float value2 = 400.0f;
  float value3 = 160.0f;
  float value4 = 1.0f;
  float value5 = 1.0f;
  float value6 = 1.0f;
  float value7 = 1.0f;
  float lengthCalibration = 0.0f;  // plotter Y: (measured - requested) / requested
  float widthCalibration = 0.0f;   // plotter X
  float value8 = 0.1f;
  float value9 = 1.0f;
  float value10 = 0.1f;

  // Where definitions are saved: user folder + "/Plotter"; a definition's file is
  // FolderPath() + "/" + name + ".drv".
  static std::string FolderPath();
  static std::string FilePath(std::string_view definitionName);

  // The user's own definition when there is one, else the shipped default of that name.
  // False, nothing changed, for an empty name or when neither exists (silently). A file that
  // ends before its last field is damaged: false, nothing changed, one warning naming the
  // definition, so that the job runs with the values the object already holds.
  bool Load(std::string_view definitionName, Notifier& notifier);
  // False for an empty name. Creates the user's Plotter folder when missing; a file that cannot
  // be written gives an error naming the definition and keeps the old file.
  bool Save(Notifier& notifier) const;

  std::vector<std::uint8_t> Serialize() const;
  // The 25 fields read from the bytes, or nullopt when they end early. Bytes after the
  // last field are ignored.
  static std::optional<CPlotter> Deserialize(std::span<const std::uint8_t> bytes);

  bool operator==(const CPlotter&) const = default;
};

}  // namespace kerf::output
