// The logical font record; see log_font.h.
#include "model/log_font.h"

#include "model/record_io.h"

namespace kerf::model {

std::string LogFont::FaceName() const { return FixedFieldText(lfFaceName); }

bool LogFont::SetFaceName(std::string_view name) { return SetFixedFieldText(lfFaceName, name); }

// The fields are read in stored order: five 32-bit values, eight single bytes and the 32-byte face
// name, 20 + 8 + 32 = 60 = Size. Write must keep the same order, or a record would not read back
// as it was written.
bool LogFont::Read(RecordReader& reader) {
  // The whole length is checked first because the results of the single reads below are not looked
  // at.
  if (reader.Remaining() < Size) {
    std::array<std::uint8_t, Size> rest{};
    reader.ReadBytes(rest);  // marks the reader short without consuming anything
    return false;
  }
  LogFont font;
  reader.Read(font.lfHeight);
  reader.Read(font.lfWidth);
  reader.Read(font.lfEscapement);
  reader.Read(font.lfOrientation);
  reader.Read(font.lfWeight);
  reader.Read(font.lfItalic);
  reader.Read(font.lfUnderline);
  reader.Read(font.lfStrikeOut);
  reader.Read(font.lfCharSet);
  reader.Read(font.lfOutPrecision);
  reader.Read(font.lfClipPrecision);
  reader.Read(font.lfQuality);
  reader.Read(font.lfPitchAndFamily);
  reader.ReadBytes(font.lfFaceName);
  *this = font;
  return true;
}

void LogFont::Write(RecordWriter& writer) const {
  writer.Write(lfHeight);
  writer.Write(lfWidth);
  writer.Write(lfEscapement);
  writer.Write(lfOrientation);
  writer.Write(lfWeight);
  writer.Write(lfItalic);
  writer.Write(lfUnderline);
  writer.Write(lfStrikeOut);
  writer.Write(lfCharSet);
  writer.Write(lfOutPrecision);
  writer.Write(lfClipPrecision);
  writer.Write(lfQuality);
  writer.Write(lfPitchAndFamily);
  writer.WriteBytes(lfFaceName);
}

LogFont DefaultLogFont() {
  // Width, escapement, orientation and the italic, underline and strike-out flags keep their zero
  // initialisers.
  LogFont font;
  font.lfHeight = 12;
  font.lfWeight = 400;
  font.lfCharSet = 134;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 16;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 2;
  // The name has 13 characters, well within the 31 that fit, so the result needs no check.
  font.SetFaceName("MS Sans Serif");
  return font;
}

}  // namespace kerf::model
