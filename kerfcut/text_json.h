// The text element's own fields in `kerfcut info --json`: the text and face name as
// UTF-8 (elements keep GB2312 bytes), and the sizes and angles of the lettering.
#pragma once

#include "kerfcut/json_writer.h"
#include "model/element.h"

namespace kerf::cli {

// `element` must be a CTextEle (the class table dispatches by class name).
void WriteTextJson(const model::CElement& element, JsonWriter& json);

}  // namespace kerf::cli
