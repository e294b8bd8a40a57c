// The document's stored part, what a ".vlw" file holds: the origin mark, the page record
// and the element list. Readers fill it fresh; the document takes it whole.
#pragma once

#include "document/page_block.h"
#include "document/pattern.h"
#include "model/geometry_types.h"

namespace kerf::document {

inline constexpr model::FPoint DefaultOrigin{1.2f, 28.7f};

struct DocumentContent {
  model::FPoint origin = DefaultOrigin;
  PageBlock page;
  CPattern pattern;
};

}  // namespace kerf::document
