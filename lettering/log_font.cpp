// Byte layout of the logical font record; kept apart from the struct so the layout
// (not the compiler's padding) decides what is stored.
#include "lettering/log_font.h"

#include <algorithm>
#include <cstring>

namespace kerf::lettering {
namespace {

// Converts the font record to its 60 stored bytes and back, field by field at fixed offsets.
// ToBytes and FromBytes mirror each other, so an offset changed in one must change in the other.
// The integer helpers shift bits instead of copying memory, which keeps the bytes little-endian on
// any host. The glyph cache also uses these bytes as part of its font key.
void PutI32(std::uint8_t* out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetI32(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  // Gathering in unsigned keeps the shift into bit 31 well defined; F4 FF FF FF comes back as -12.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::string LogFont::FaceName() const {
  const auto end = std::find(lfFaceName.begin(), lfFaceName.end(), '\0');
  return std::string(lfFaceName.begin(), end);
}

void LogFont::SetFaceName(std::string_view name) {
  lfFaceName.fill('\0');
  // One byte is held back so the zero fill above leaves a terminator: a 40-byte name keeps its
  // first 31 bytes.
  const std::size_t size = std::min(name.size(), FaceNameSize - 1);
  std::copy_n(name.begin(), size, lfFaceName.begin());
}

std::array<std::uint8_t, LogFontSize> LogFont::ToBytes() const {
  std::array<std::uint8_t, LogFontSize> out{};
  PutI32(&out[0], lfHeight);
  PutI32(&out[4], lfWidth);
  PutI32(&out[8], lfEscapement);
  PutI32(&out[12], lfOrientation);
  PutI32(&out[16], lfWeight);
  // The order here is the stored order, offsets 20 to 27, which FromBytes reads one by one.
  const std::uint8_t bytes[8] = {lfItalic,       lfUnderline,     lfStrikeOut, lfCharSet,
                                 lfOutPrecision, lfClipPrecision, lfQuality,   lfPitchAndFamily};
  std::memcpy(&out[20], bytes, sizeof bytes);
  std::memcpy(&out[28], lfFaceName.data(), FaceNameSize);
  return out;
}

LogFont LogFont::FromBytes(std::span<const std::uint8_t, LogFontSize> bytes) {
  LogFont font;
  font.lfHeight = GetI32(&bytes[0]);
  font.lfWidth = GetI32(&bytes[4]);
  font.lfEscapement = GetI32(&bytes[8]);
  font.lfOrientation = GetI32(&bytes[12]);
  font.lfWeight = GetI32(&bytes[16]);
  font.lfItalic = bytes[20];
  font.lfUnderline = bytes[21];
  font.lfStrikeOut = bytes[22];
  font.lfCharSet = bytes[23];
  font.lfOutPrecision = bytes[24];
  font.lfClipPrecision = bytes[25];
  font.lfQuality = bytes[26];
  font.lfPitchAndFamily = bytes[27];
  // Bytes after the terminator are copied too, so a record read and written again stays identical.
  std::memcpy(font.lfFaceName.data(), &bytes[28], FaceNameSize);
  return font;
}

LogFont DefaultTextFont() {
  LogFont font;
  font.lfHeight = 12;
  font.lfWeight = 400;
  font.lfCharSet = Gb2312Charset;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 16;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 2;
  font.SetFaceName("MS Sans Serif");
  return font;
}

}  // namespace kerf::lettering
