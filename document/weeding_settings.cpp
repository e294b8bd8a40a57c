// Weeding check settings record; see weeding_settings.h.
#include "document/weeding_settings.h"

#include "model/notifier.h"
#include "model/program_folder.h"
#include "model/record_io.h"

namespace kerf::document {

// Loads and saves the weeding settings as one small record file, width before ask flag. LoadFrom
// repairs what it can and still succeeds, reporting the damage once.
std::string CWeedingSettings::FilePath() {
  return UserPath("/Config/weeding.esf");
}

std::vector<std::uint8_t> CWeedingSettings::Serialize() const {
  model::RecordWriter writer;
  writer.Write(minWidth);
  writer.Write(askBeforePlot);
  return writer.Bytes();
}

bool CWeedingSettings::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  return reader.Read(minWidth) && reader.Read(askBeforePlot);
}

bool CWeedingSettings::LoadFrom(const std::string& path, Notifier& notifier) {
  const auto bytes = model::ReadRecordFile(path, RecordSize);
  // With no bytes to read, the settings stay untouched and nothing is reported here.
  if (!bytes) return false;
  const CWeedingSettings defaults;
  if (!Deserialize(*bytes) || !ValidWidth(minWidth)) {
    // Only the width has a range to break: 0 or 250 goes back to 0.1, while the flag is kept.
    if (!ValidWidth(minWidth)) minWidth = defaults.minWidth;
    model::ReportDamagedRecord(notifier, path, "the missing settings keep their values");
  }
  return true;
}

bool CWeedingSettings::SaveTo(const std::string& path) const {
  return model::SaveRecordFile(path, Serialize());
}

}  // namespace kerf::document
