// The 60-byte logical font record that texts, the attribute defaults and the text
// settings store: five 32-bit fields, eight byte fields and a 32-byte face name,
// little-endian, exactly as files and the clipboard hold it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kerf::lettering {

inline constexpr std::size_t LogFontSize = 60;
inline constexpr std::size_t FaceNameSize = 32;

inline constexpr std::uint8_t AnsiCharset = 0;
inline constexpr std::uint8_t Gb2312Charset = 134;
inline constexpr std::uint8_t ClipStrokePrecision = 0x10;

struct LogFont {
  std::int32_t lfHeight = 0;      // > 0: cell height, < 0: em height (device units)
  std::int32_t lfWidth = 0;       // average character width; 0: the face's own proportions
  std::int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;  // 0 default, 400 normal, 700 bold
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  std::array<char, FaceNameSize> lfFaceName{};  // NUL-terminated bytes (GB2312)

  friend bool operator==(const LogFont&, const LogFont&) = default;

  // The face name up to its terminator (all 32 bytes when a damaged record has none).
  std::string FaceName() const;
  // Copies at most 31 bytes, zero-filling the rest so records compare and store cleanly.
  void SetFaceName(std::string_view name);

  std::array<std::uint8_t, LogFontSize> ToBytes() const;
  static LogFont FromBytes(std::span<const std::uint8_t, LogFontSize> bytes);
};

// The font new texts take when no stored attribute record says otherwise: 12 high,
// weight 400, GB2312 character set, "MS Sans Serif".
LogFont DefaultTextFont();

}  // namespace kerf::lettering
