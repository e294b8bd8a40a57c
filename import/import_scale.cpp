// Scale dialog settings record; see import_scale.h.
#include "import/import_scale.h"

#include "model/program_folder.h"
#include "model/record_io.h"

namespace kerf::import {

bool IsValidScale(double factor) {
  // Written so that NaN, which compares false with everything, is refused.
  return factor >= MinimumScale && factor <= MaximumScale;
}

std::string ImportScale::FilePath() {
  return UserPath("/Config/inscale.esf");
}

std::vector<std::uint8_t> ImportScale::Serialize() const {
  model::RecordWriter writer;
  writer.Write(factor);
  return writer.Bytes();
}

bool ImportScale::LoadFrom(const std::string& path, Notifier& notifier) {
  factor = 1.0f;
  const auto bytes = model::ReadRecordFile(path, RecordSize);
  if (!bytes) return false;
  model::RecordReader reader(*bytes);
  float stored = 0.0f;
  if (!reader.Read(stored) || !IsValidScale(stored)) {
    model::ReportDamagedRecord(notifier, path, "the scale starts at 1.00");
    return false;
  }
  factor = stored;
  return true;
}

bool ImportScale::SaveTo(const std::string& path) const {
  return model::SaveRecordFile(path, Serialize());
}

}  // namespace kerf::import
