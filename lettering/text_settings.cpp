// Text dialog settings record; see text_settings.h.
#include "lettering/text_settings.h"

#include <array>

#include "lettering/text_ele.h"
#include "model/record_io.h"

namespace kerf::lettering {

std::vector<std::uint8_t> TextSettings::Serialize() const {
  model::RecordWriter writer;
  writer.Write(color);
  writer.WriteBytes(font.ToBytes());
  writer.Write(ratio);
  writer.Write(height);
  writer.Write(width);
  writer.Write(angle);
  writer.Write(layer);
  writer.Write(static_cast<std::uint32_t>(text.size()));
  writer.WriteBytes(std::span<const char>(text.data(), text.size()));
  return writer.Bytes();
}

bool TextSettings::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  TextSettings read;
  std::array<std::uint8_t, LogFontSize> fontBytes{};
  std::uint32_t length = 0;
  const bool complete =
      reader.Read(read.color) && reader.ReadBytes(fontBytes) && reader.Read(read.ratio) &&
      reader.Read(read.height) && reader.Read(read.width) && reader.Read(read.angle) &&
      reader.Read(read.layer) && reader.Read(length) && reader.ReadChars(read.text, length);
  if (!complete) return false;
  read.font = LogFont::FromBytes(fontBytes);
  *this = std::move(read);
  return true;
}

bool TextSettings::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                        Notifier& notifier) {
  // The text length is only believed as far as the bytes actually read back it.
  if (!Deserialize(bytes)) {
    model::ReportDamagedRecord(notifier, path, "the text dialog starts from its defaults");
    return false;
  }
  return true;
}

TextSettings SettingsOf(const CTextEle& text) {
  TextSettings values;
  values.text = text.text;
  values.font = text.font;
  values.ratio = text.keepRatio;
  values.height = text.height;
  values.width = text.charWidth;
  values.angle = static_cast<std::int32_t>(text.angle);
  values.layer = text.layer;
  values.color = text.color;
  return values;
}

void ApplyLettering(const TextSettings& settings, CTextEle& text) {
  text.font = settings.font;
  text.keepRatio = static_cast<std::int16_t>(settings.ratio);
  text.height = settings.height;
  text.charWidth = settings.width;
  text.angle = static_cast<float>(settings.angle);
  text.layer = static_cast<std::int16_t>(settings.layer);
  text.color = settings.color;
}

}  // namespace kerf::lettering
