// The 60-byte logical font record that texts carry and the attribute defaults hold for
// new texts. Kept as the stored bytes' fields so that a record read from a file is
// written back unchanged, face-name bytes after the terminator included.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kerf::model {

class RecordReader;
class RecordWriter;

struct LogFont {
  static constexpr std::size_t Size = 60;
  static constexpr std::size_t FaceNameSize = 32;

  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;  // tenths of a degree
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  std::array<char, FaceNameSize> lfFaceName{};

  std::string FaceName() const;
  // False, unchanged, when the name does not fit with its terminator (31 bytes at most).
  bool SetFaceName(std::string_view name);

  // All 60 bytes, or nothing (the record is left unchanged when the input is short).
  bool Read(RecordReader& reader);
  void Write(RecordWriter& writer) const;

  bool operator==(const LogFont&) const = default;
};

// The font that new texts take when no stored attribute record says otherwise:
// 12 high, weight 400, character set 134, "MS Sans Serif".
LogFont DefaultLogFont();

}  // namespace kerf::model
