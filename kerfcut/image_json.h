// The image element's own fields in `kerfcut info --json`: flips, turn, the size of
// the kept picture bytes and whether the picture could be decoded.
#pragma once

#include "kerfcut/json_writer.h"
#include "model/element.h"

namespace kerf::cli {

// `element` must be a CImageEle (the class table dispatches by class name).
void WriteImageJson(const model::CElement& element, JsonWriter& json);

}  // namespace kerf::cli
