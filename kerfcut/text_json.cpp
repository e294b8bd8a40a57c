// Text fields for kerfcut's JSON: strings are converted from the element's GB2312
// bytes here, at the edge, so scripts read the characters and not the code page.
#include "kerfcut/text_json.h"

#include "lettering/gb2312.h"
#include "lettering/text_ele.h"

namespace kerf::cli {

void WriteTextJson(const model::CElement& element, JsonWriter& json) {
  const auto& text = static_cast<const lettering::CTextEle&>(element);
  lettering::Gb2312Codec codec;
  json.Field("text", codec.ToUtf8(text.text));
  json.Field("height", text.height);
  json.Field("charWidth", text.charWidth);
  json.Field("angle", text.angle);
  json.Field("baseAngle", text.baseAngle);
  json.Field("keepRatio", text.keepRatio);
  json.Field("face", codec.ToUtf8(text.font.FaceName()));
}

}  // namespace kerf::cli
