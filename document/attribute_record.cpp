// The attribute defaults' bytes; see attribute_record.h.
#include "document/attribute_record.h"

#include <algorithm>

#include "model/record_io.h"

namespace kerf::document {

// The order of these writes is the record's layout, and Deserialize must read in the same order.
// It is not the order of the class members: width comes before layer here.
std::vector<std::uint8_t> AttributeRecord::Serialize(const CAttribute& attribute) {
  model::RecordWriter writer;
  writer.Write(attribute.showAttributeBar);
  writer.Write(attribute.gridType);
  writer.Write(attribute.viewGrid);
  writer.Write(attribute.snapGrid);
  writer.Write(attribute.gridX);
  writer.Write(attribute.gridY);
  writer.Write(attribute.reserved);
  writer.Write(attribute.lineType);
  writer.Write(attribute.width);
  writer.Write(attribute.layer);
  writer.Write(attribute.color);
  writer.WriteBytes(attribute.font.ToBytes());
  writer.WriteBytes(attribute.languageFile);
  return writer.Bytes();
}

// Too few bytes are refused before anything is assigned, so attribute is then unchanged.
bool AttributeRecord::Deserialize(std::span<const std::uint8_t> bytes, CAttribute& attribute) {
  if (bytes.size() < MinimumSize) return false;
  // A short record replaces only the bytes it has: lay it over the current record.
  std::vector<std::uint8_t> record = Serialize(attribute);
  // Bytes beyond Size are ignored. Where a short record ends, the current values' bytes carry on,
  // so the reads below always find a full record.
  std::copy_n(bytes.begin(), std::min(bytes.size(), Size), record.begin());
  model::RecordReader reader(record);
  reader.Read(attribute.showAttributeBar);
  reader.Read(attribute.gridType);
  reader.Read(attribute.viewGrid);
  reader.Read(attribute.snapGrid);
  reader.Read(attribute.gridX);
  reader.Read(attribute.gridY);
  reader.Read(attribute.reserved);
  reader.Read(attribute.lineType);
  reader.Read(attribute.width);
  reader.Read(attribute.layer);
  reader.Read(attribute.color);
  std::array<std::uint8_t, lettering::LogFontSize> fontBytes{};
  reader.ReadBytes(fontBytes);
  // The font travels as one block of LogFontSize bytes, and it must be taken out before the
  // language file that follows it.
  attribute.font = lettering::LogFont::FromBytes(fontBytes);
  reader.ReadBytes(attribute.languageFile);
  return true;
}

// Reports two cases differently: below MinimumSize nothing is applied and the result is false;
// from there up to Size the record is applied as far as it goes, and the result is true despite
// the report.
bool AttributeRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                           CAttribute& attribute, Notifier& notifier) {
  if (!Deserialize(bytes, attribute)) {
    model::ReportDamagedRecord(notifier, path, "the current settings are kept");
    return false;
  }
  if (bytes.size() < Size) {
    model::ReportDamagedRecord(notifier, path, "the settings it does not reach keep their values");
  }
  return true;
}

}  // namespace kerf::document
