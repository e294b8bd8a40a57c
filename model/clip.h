// Clipping of one segment to a rectangle, as the cutter output does before it maps a
// path to plotter units: whatever lies outside the page is never cut.
#pragma once

#include "model/geometry_types.h"

namespace kerf::model {

enum class ClipResult { Outside = 0, Inside = 1, Clipped = 2 };

// Inside: both ends lie in the rectangle (edges included), the segment is unchanged.
// Clipped: the segment was replaced by its part inside the rectangle.
// Outside: no part lies inside, the segment is unchanged.
ClipResult ClipSegment(float& x1, float& y1, float& x2, float& y2, const FRect& rect);

}  // namespace kerf::model
