// The elements that rings computed by the polygon layer become in a design: a closed
// polyline per ring, and a group of them where a piece has holes, so that the piece moves
// and is selected as one.
#pragma once

#include <memory>
#include <vector>

#include "document/pattern.h"
#include "model/element.h"
#include "model/polygon_ops.h"

namespace kerf::document {

// One element for one piece (its outer ring followed by its holes) with the line setting
// (line type, width, colour) and layer of `style`, its id still to be given.
std::unique_ptr<model::CElement> PieceElement(const model::Rings& piece,
                                              const model::CElement& style,
                                              const CPattern& pattern);

// The ids of the last `count` elements of the pattern: what a step's additions became.
std::vector<int> TrailingIds(const CPattern& pattern, int count);

}  // namespace kerf::document
