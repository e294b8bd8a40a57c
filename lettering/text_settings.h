// The text dialog's last values (colour, font, size, angle, layer, text), kept in
// "text.esf" of the user's Config folder (its bytes: text_settings_record.h) so that the
// next text starts where the last ended.
#pragma once

#include <cstdint>
#include <string>

#include "lettering/log_font.h"

namespace kerf::lettering {

struct TextSettings {
  std::uint32_t color = 0;  // 0x00BBGGRR; a new dialog takes the attribute defaults' colour
  LogFont font;             // a new dialog takes the desktop's font
  std::int32_t ratio = 0;   // 1 keeps width in proportion to height
  float height = 1.0f;      // cm
  float width = 1.0f;       // cm
  std::int32_t angle = 0;   // degrees
  std::int32_t layer = 2;
  std::string text;  // 8-bit bytes as typed (GB2312 for two-byte characters)

  bool operator==(const TextSettings&) const = default;
};

class CTextEle;

// The Text dialog's values of a text element (the angle in whole degrees, as the dialog
// shows it), and the other way: everything but the text itself given to an element.
TextSettings SettingsOf(const CTextEle& text);
void ApplyLettering(const TextSettings& settings, CTextEle& text);

}  // namespace kerf::lettering
