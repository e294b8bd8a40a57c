// The text dialog's last values (colour, font, size, angle, layer, text), kept in
// "text.esf" below the program folder so that the next text starts where the last ended.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lettering/log_font.h"

namespace kerf {
class Notifier;
}

namespace kerf::lettering {

struct TextSettings {
  static constexpr std::size_t HeaderSize = 88;  // everything before the text bytes

  std::uint32_t color = 0;  // 0x00BBGGRR; a new dialog takes the attribute defaults' colour
  LogFont font;             // a new dialog takes the desktop's font
  std::int32_t ratio = 0;   // 1 keeps width in proportion to height
  float height = 1.0f;      // cm
  float width = 1.0f;       // cm
  std::int32_t angle = 0;   // degrees
  std::int32_t layer = 2;
  std::string text;  // 8-bit bytes as typed (GB2312 for two-byte characters)

  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files). Bytes shorter than the header or than the text length they declare are
  // damaged: nothing changed, false, one warning. The limit is far beyond any text typed
  // into the dialog and bounds what a damaged length can cost.
  static constexpr std::size_t ReadLimit = 1 << 20;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  std::vector<std::uint8_t> Serialize() const;
  // False, nothing changed, when the bytes end before the declared text does. Bytes after
  // the text are ignored.
  bool Deserialize(std::span<const std::uint8_t> bytes);

  bool operator==(const TextSettings&) const = default;
};

class CTextEle;

// The Text dialog's values of a text element (the angle in whole degrees, as the dialog
// shows it), and the other way: everything but the text itself given to an element.
TextSettings SettingsOf(const CTextEle& text);
void ApplyLettering(const TextSettings& settings, CTextEle& text);

}  // namespace kerf::lettering
