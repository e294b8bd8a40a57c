// Scale dialog settings record; see import_scale.h.
#include "import/import_scale.h"

#include "model/record_io.h"

namespace kerf::import {

bool IsValidScale(double factor) {
  // Written so that NaN, which compares false with everything, is refused.
  return factor >= MinimumScale && factor <= MaximumScale;
}

std::vector<std::uint8_t> ImportScale::Serialize() const {
  model::RecordWriter writer;
  writer.Write(factor);
  return writer.Bytes();
}

bool ImportScale::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                       Notifier& notifier) {
  factor = 1.0f;
  model::RecordReader reader(bytes);
  float stored = 0.0f;
  if (!reader.Read(stored) || !IsValidScale(stored)) {
    model::ReportDamagedRecord(notifier, path, "the scale starts at 1.00");
    return false;
  }
  factor = stored;
  return true;
}

}  // namespace kerf::import
