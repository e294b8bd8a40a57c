// The curve's path: a cubic spline through its knots, flattened to a polyline with a
// chord step in centimetres. The cutter output flattens curves with the same routine.
#pragma once

#include <span>

#include "model/geometry_types.h"

namespace kerf::model {

// Upper bound of the steps of one whole path, so that a damaged step or absurd coordinates
// cannot make a path that exhausts memory or time, however many knots the curve has
// (0.05 cm steps over 50 m stay below it). Past it, each segment goes straight to its knot.
inline constexpr int MaxSplineSteps = 100000;

// Replaces `out` with the flattened spline. Knots within 0.1 cm of their predecessor are
// ignored; two knots give exactly those two points; fewer than two give none. A step that
// is not positive gives only the knots.
void Spline(float step, std::span<const FPoint> knots, CPointArray& out);

}  // namespace kerf::model
