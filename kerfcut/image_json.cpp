// See image_json.h.
#include "kerfcut/image_json.h"

#include "model/image_ele.h"

namespace kerf::cli {

// Adds fields to an object that must already be open, without closing it; the cast is unchecked,
// and any nonzero loaded becomes true.
void WriteImageJson(const model::CElement& element, JsonWriter& json) {
  const auto& image = static_cast<const model::CImageEle&>(element);
  json.Field("flipH", image.flipH);
  json.Field("flipV", image.flipV);
  json.Field("rotation", image.rotation);
  json.Field("dataSize", image.dataSize);
  json.Field("loaded", image.loaded != 0);
}

}  // namespace kerf::cli
