// potrace's closed curves, in pixels, as closed polylines in design centimetres: each
// Bézier segment is cut into chords that stray from it by no more than a flatness.
#pragma once

#include <potracelib.h>

#include "model/geometry_types.h"

namespace kerf::trace {

// Pixel coordinates (potrace's: x right, y up from the bottom row) to the design's cm.
struct PixelMapping {
  double originX = 0.0;  // cm of pixel corner (0, 0), the picture's lower left
  double originY = 0.0;
  double cmPerPixelX = 1.0;
  double cmPerPixelY = 1.0;
};

// Chords of one cubic are at most this many, whatever the numbers.
inline constexpr int MaxChordsPerSegment = 1000;

// Appends the closed polyline of `curve` to `out`: it starts and ends on the same point,
// and no two consecutive points are equal. Nothing for a curve without segments.
void FlattenCurve(const potrace_curve_t& curve, const PixelMapping& mapping, double flatness,
                  model::CPointArray& out);

}  // namespace kerf::trace
