// Whether the image attribute dialog links width and height, kept in "imageattr.esf" of
// the user's Config folder (its bytes: image_attr_record.h).
#pragma once

#include <cstdint>

namespace kerf::document {

struct ImageAttrSettings {
  std::int32_t keepRatio = 1;  // check state of "Ratio": non-zero = checked
};

}  // namespace kerf::document
