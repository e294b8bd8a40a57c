// The application-wide attribute defaults: grid, current line setting, font for new texts
// and the current language file, kept in "attribute.esf" of the user's Config folder (its
// bytes: attribute_record.h). The application owns the one instance and hands it to
// whoever needs it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lettering/log_font.h"

namespace kerf::document {

class CAttribute {
 public:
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

  bool operator==(const CAttribute&) const = default;
};

}  // namespace kerf::document
