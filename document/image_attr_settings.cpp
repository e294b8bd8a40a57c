// Image attribute dialog settings record; see image_attr_settings.h.
#include "document/image_attr_settings.h"

#include "model/record_io.h"

namespace kerf::document {

// Writes the ratio check state as a record and restores it, with Read adding one warning when
// Deserialize finds too few bytes.
std::vector<std::uint8_t> ImageAttrSettings::Serialize() const {
  model::RecordWriter writer;
  writer.Write(keepRatio);
  return writer.Bytes();
}

bool ImageAttrSettings::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  // keepRatio is assigned after this value has been read, so a one-byte input keeps the old state.
  std::int16_t state = 0;
  if (!reader.Read(state)) return false;
  keepRatio = state;
  return true;
}

bool ImageAttrSettings::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                             Notifier& notifier) {
  if (!Deserialize(bytes)) {
    model::ReportDamagedRecord(notifier, path, "the ratio link stays on");
    return false;
  }
  return true;
}

}  // namespace kerf::document
