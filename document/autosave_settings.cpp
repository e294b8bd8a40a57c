// The autosave interval record; see autosave_settings.h.
#include "document/autosave_settings.h"

#include <algorithm>

#include "model/record_io.h"

namespace kerf::document {

// Packs the seconds into bytes and reads them back into the same object, warning through Read when
// the bytes are too short.
std::vector<std::uint8_t> AutosaveSettings::Serialize() const {
  model::RecordWriter writer;
  writer.Write(seconds);
  return writer.Bytes();
}

bool AutosaveSettings::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  std::int32_t stored = 0;
  if (!reader.Read(stored)) return false;
  // Off has to be decided before the clamp, which never returns less than 1: 0 stays 0, 30 stays
  // 30, 90000 becomes 86400.
  seconds = stored <= 0 ? 0 : std::clamp(stored, MinimumSeconds, MaximumSeconds);
  return true;
}

bool AutosaveSettings::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                            Notifier& notifier) {
  if (!Deserialize(bytes)) {
    model::ReportDamagedRecord(notifier, path, "documents are saved aside every 2 minutes");
    return false;
  }
  return true;
}

}  // namespace kerf::document
