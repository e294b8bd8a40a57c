// The image attribute dialog's bytes; see image_attr_record.h.
#include "document/image_attr_record.h"

#include "model/record_io.h"

namespace kerf::document {

// Turns the ratio link's check state into record bytes and back; Read wraps Deserialize and adds
// the warning when it fails.
std::vector<std::uint8_t> ImageAttrRecord::Serialize(const ImageAttrSettings& settings) {
  model::RecordWriter writer;
  writer.Write(settings.keepRatio);
  return writer.Bytes();
}

bool ImageAttrRecord::Deserialize(std::span<const std::uint8_t> bytes,
                                  ImageAttrSettings& settings) {
  model::RecordReader reader(bytes);
  // Read into a local first, so a failed read leaves the settings alone. Widening keeps the sign:
  // bytes FF FF become -1, which still counts as checked.
  std::int16_t state = 0;
  if (!reader.Read(state)) return false;
  settings.keepRatio = state;
  return true;
}

bool ImageAttrRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                           ImageAttrSettings& settings, Notifier& notifier) {
  if (!Deserialize(bytes, settings)) {
    model::ReportDamagedRecord(notifier, path, "the ratio link stays on");
    return false;
  }
  return true;
}

}  // namespace kerf::document
