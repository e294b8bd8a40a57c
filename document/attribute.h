// The application-wide attribute defaults: grid, current line setting, font for new texts
// and the current language file, kept in "attribute.esf" below the program folder. The
// application owns the one instance and hands it to whoever needs it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lettering/log_font.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

class CAttribute {
 public:
  static constexpr std::size_t RecordSize = 158;
  // A file shorter than this does not reach the colour; it is treated as damaged.
  static constexpr std::size_t MinimumSize = 30;
  static constexpr std::size_t LanguageFileSize = 64;
  static constexpr std::string_view SaveFailedMessage =
      "attribute failed to save\n Can the file read only?";

  CAttribute();

  std::uint16_t showAttributeBar = 0;
  std::uint16_t gridType = 0;  // 0 points, 1 lines
  std::uint16_t viewGrid = 0;
  std::uint16_t snapGrid = 0;
  float gridX = 0.5f;          // cm
  float gridY = 0.5f;          // cm
  std::uint16_t reserved = 1;  // carried unchanged
  std::int32_t lineType = 0;
  std::int32_t layer = 2;
  float width = 0.25f;      // points
  std::uint32_t color = 0;  // 0x00BBGGRR
  lettering::LogFont font = lettering::DefaultTextFont();
  std::array<char, LanguageFileSize> languageFile{};  // NUL-terminated file name

  std::string LanguageFileName() const;
  // False, unchanged, for an empty name, one longer than 63 bytes or one holding a '/'.
  bool SetLanguageFile(std::string_view name);

  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files): false, nothing changed, when shorter than MinimumSize (one warning). A
  // file of 30 to 157 bytes fills the fields as far as it reaches, byte by byte (one
  // warning); bytes past 158 are never read.
  static constexpr std::size_t ReadLimit = RecordSize;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  // The 158 bytes in file order (width before layer).
  std::vector<std::uint8_t> Serialize() const;
  // Applies the stored bytes by the rules of Read; false when shorter than MinimumSize.
  bool Deserialize(std::span<const std::uint8_t> bytes);

  bool operator==(const CAttribute&) const = default;
};

}  // namespace kerf::document
