// The autosave interval record; see autosave_settings.h.
#include "document/autosave_settings.h"

#include <algorithm>

#include "model/program_folder.h"
#include "model/record_io.h"

namespace kerf::document {

std::string AutosaveSettings::FilePath() {
  return UserPath("/Config/autosave.esf");
}

std::vector<std::uint8_t> AutosaveSettings::Serialize() const {
  model::RecordWriter writer;
  writer.Write(seconds);
  return writer.Bytes();
}

bool AutosaveSettings::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  std::int32_t stored = 0;
  if (!reader.Read(stored)) return false;
  seconds = stored <= 0 ? 0 : std::clamp(stored, MinimumSeconds, MaximumSeconds);
  return true;
}

bool AutosaveSettings::LoadFrom(const std::string& path, Notifier& notifier) {
  const auto bytes = model::ReadRecordFile(path, RecordSize);
  if (!bytes) return false;
  if (!Deserialize(*bytes)) {
    model::ReportDamagedRecord(notifier, path, "documents are saved aside every 2 minutes");
    return false;
  }
  return true;
}

bool AutosaveSettings::SaveTo(const std::string& path) const {
  return model::SaveRecordFile(path, Serialize());
}

}  // namespace kerf::document
