// The Scale dialog factor's bytes; see import_scale_record.h.
#include "import/import_scale_record.h"

#include "model/record_io.h"

namespace kerf::import {

// Keeps the dialog's scale factor as a record of raw bytes. Whatever is read back must pass the
// dialog's own range test before it is used, so a bad file costs only a warning.
std::vector<std::uint8_t> ImportScaleRecord::Serialize(const ImportScale& scale) {
  model::RecordWriter writer;
  writer.Write(scale.factor);
  return writer.Bytes();
}

bool ImportScaleRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                             ImportScale& scale, Notifier& notifier) {
  // Set first, so that each failure path leaves 1.0 behind.
  scale.factor = 1.0f;
  model::RecordReader reader(bytes);
  float stored = 0.0f;
  if (!reader.Read(stored) || !IsValidScale(stored)) {
    model::ReportDamagedRecord(notifier, path, "the scale starts at 1.00");
    return false;
  }
  scale.factor = stored;
  return true;
}

}  // namespace kerf::import
