// The autosave interval's bytes; see autosave_record.h.
#include "document/autosave_record.h"

#include <algorithm>

#include "model/record_io.h"

namespace kerf::document {

// Turns the autosave interval into four bytes and back, with Read adding the warning for bytes
// that Deserialize finds too short.
std::vector<std::uint8_t> AutosaveRecord::Serialize(const AutosaveSettings& settings) {
  model::RecordWriter writer;
  writer.Write(settings.seconds);
  return writer.Bytes();
}

bool AutosaveRecord::Deserialize(std::span<const std::uint8_t> bytes, AutosaveSettings& settings) {
  model::RecordReader reader(bytes);
  std::int32_t stored = 0;
  if (!reader.Read(stored)) return false;
  // Zero and negatives mean off and must bypass the clamp, whose lower limit would turn them into
  // 1 second: -5 gives 0, 100000 gives 86400.
  settings.seconds = stored <= 0 ? 0
                                 : std::clamp(stored, AutosaveSettings::MinimumSeconds,
                                              AutosaveSettings::MaximumSeconds);
  return true;
}

bool AutosaveRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                          AutosaveSettings& settings, Notifier& notifier) {
  if (!Deserialize(bytes, settings)) {
    // A short file leaves the settings as passed in, so the message is true only when the caller
    // hands in defaults.
    model::ReportDamagedRecord(notifier, path, "documents are saved aside every 2 minutes");
    return false;
  }
  return true;
}

}  // namespace kerf::document
