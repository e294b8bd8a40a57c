// Image attribute dialog settings record; see image_attr_settings.h.
#include "document/image_attr_settings.h"

#include "model/program_folder.h"
#include "model/record_io.h"

namespace kerf::document {

std::string ImageAttrSettings::FilePath() {
  return UserPath("/Config/imageattr.esf");
}

std::vector<std::uint8_t> ImageAttrSettings::Serialize() const {
  model::RecordWriter writer;
  writer.Write(keepRatio);
  return writer.Bytes();
}

bool ImageAttrSettings::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  std::int16_t state = 0;
  if (!reader.Read(state)) return false;
  keepRatio = state;
  return true;
}

bool ImageAttrSettings::LoadFrom(const std::string& path, Notifier& notifier) {
  const auto bytes = model::ReadRecordFile(path, RecordSize);
  if (!bytes) return false;
  if (!Deserialize(*bytes)) {
    model::ReportDamagedRecord(notifier, path, "the ratio link stays on");
    return false;
  }
  return true;
}

bool ImageAttrSettings::SaveTo(const std::string& path) const {
  return model::SaveRecordFile(path, Serialize());
}

}  // namespace kerf::document
