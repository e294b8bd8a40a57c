// The text dialog's values of a text element; see text_settings.h.
#include "lettering/text_settings.h"

#include "lettering/text_ele.h"

namespace kerf::lettering {

// Copies lettering values between a text element and the dialog's settings, one function for each
// direction.
TextSettings SettingsOf(const CTextEle& text) {
  TextSettings values;
  values.text = text.text;
  values.font = text.font;
  values.ratio = text.keepRatio;
  values.height = text.height;
  values.width = text.charWidth;
  // The cast drops the fraction towards zero: 12.7 becomes 12 and -12.7 becomes -12.
  values.angle = static_cast<std::int32_t>(text.angle);
  values.layer = text.layer;
  values.color = text.color;
  return values;
}

// The element's bounds are not recalculated here, and ratio and layer are narrowed to 16 bits.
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
