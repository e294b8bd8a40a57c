// Attribute defaults record and its file; see attribute.h.
#include "document/attribute.h"

#include <algorithm>

#include "model/notifier.h"
#include "model/record_io.h"

namespace kerf::document {

using model::RecordReader;
using model::RecordWriter;

CAttribute::CAttribute() {
  model::SetFixedFieldText(languageFile, "English.ini");
}

std::string CAttribute::LanguageFileName() const {
  return model::FixedFieldText(languageFile);
}

bool CAttribute::SetLanguageFile(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return false;
  return model::SetFixedFieldText(languageFile, name);
}

std::vector<std::uint8_t> CAttribute::Serialize() const {
  RecordWriter writer;
  writer.Write(showAttributeBar);
  writer.Write(gridType);
  writer.Write(viewGrid);
  writer.Write(snapGrid);
  writer.Write(gridX);
  writer.Write(gridY);
  writer.Write(reserved);
  writer.Write(lineType);
  writer.Write(width);
  writer.Write(layer);
  writer.Write(color);
  writer.WriteBytes(font.ToBytes());
  writer.WriteBytes(languageFile);
  return writer.Bytes();
}

bool CAttribute::Deserialize(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < MinimumSize) return false;
  // A short record replaces only the bytes it has: lay it over the current record.
  std::vector<std::uint8_t> record = Serialize();
  std::copy_n(bytes.begin(), std::min(bytes.size(), RecordSize), record.begin());
  RecordReader reader(record);
  reader.Read(showAttributeBar);
  reader.Read(gridType);
  reader.Read(viewGrid);
  reader.Read(snapGrid);
  reader.Read(gridX);
  reader.Read(gridY);
  reader.Read(reserved);
  reader.Read(lineType);
  reader.Read(width);
  reader.Read(layer);
  reader.Read(color);
  std::array<std::uint8_t, lettering::LogFontSize> fontBytes{};
  reader.ReadBytes(fontBytes);
  font = lettering::LogFont::FromBytes(fontBytes);
  reader.ReadBytes(languageFile);
  return true;
}

bool CAttribute::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                      Notifier& notifier) {
  if (!Deserialize(bytes)) {
    model::ReportDamagedRecord(notifier, path, "the current settings are kept");
    return false;
  }
  if (bytes.size() < RecordSize) {
    model::ReportDamagedRecord(notifier, path, "the settings it does not reach keep their values");
  }
  return true;
}

}  // namespace kerf::document
