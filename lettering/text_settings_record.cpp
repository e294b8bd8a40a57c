// The text dialog's bytes; see text_settings_record.h.
#include "lettering/text_settings_record.h"

#include <array>
#include <utility>

#include "model/record_io.h"

namespace kerf::lettering {

// Turns the dialog's values into one flat run of bytes and back. Serialize and Deserialize must
// name the fields in the same order, since nothing in the bytes marks where a field begins. Read
// wraps Deserialize and adds the warning for a damaged file.
std::vector<std::uint8_t> TextSettingsRecord::Serialize(const TextSettings& settings) {
  model::RecordWriter writer;
  writer.Write(settings.color);
  writer.WriteBytes(settings.font.ToBytes());
  writer.Write(settings.ratio);
  writer.Write(settings.height);
  writer.Write(settings.width);
  writer.Write(settings.angle);
  writer.Write(settings.layer);
  writer.Write(static_cast<std::uint32_t>(settings.text.size()));
  writer.WriteBytes(std::span<const char>(settings.text.data(), settings.text.size()));
  return writer.Bytes();
}

bool TextSettingsRecord::Deserialize(std::span<const std::uint8_t> bytes, TextSettings& settings) {
  model::RecordReader reader(bytes);
  // Fields go into a local first, so a failure halfway leaves the caller's settings untouched.
  TextSettings read;
  std::array<std::uint8_t, LogFontSize> fontBytes{};
  std::uint32_t length = 0;
  // The && chain stops at the first failed read, and length is filled in before ReadChars uses it.
  const bool complete =
      reader.Read(read.color) && reader.ReadBytes(fontBytes) && reader.Read(read.ratio) &&
      reader.Read(read.height) && reader.Read(read.width) && reader.Read(read.angle) &&
      reader.Read(read.layer) && reader.Read(length) && reader.ReadChars(read.text, length);
  if (!complete) return false;
  read.font = LogFont::FromBytes(fontBytes);
  settings = std::move(read);
  return true;
}

bool TextSettingsRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                              TextSettings& settings, Notifier& notifier) {
  // The text length is only believed as far as the bytes actually read back it.
  if (!Deserialize(bytes, settings)) {
    // The caller's settings still hold what they held before the call.
    model::ReportDamagedRecord(notifier, path, "the text dialog starts from its defaults");
    return false;
  }
  return true;
}

}  // namespace kerf::lettering
