// The proximity tests behind every element's HitTest and the editor's picking: a point
// near a segment, near a polyline, or inside a closed polygon.
#pragma once

#include "model/geometry_types.h"

namespace kerf::model {

enum class SegmentHit { Miss = 0, OnSegment = 1, AtStart = 2, AtEnd = 3 };

// Which part of the segment a b the point p touches within `tolerance` (box tests at the ends).
SegmentHit SegmentTest(FPoint p, FPoint a, FPoint b, float tolerance);

// True when any segment between consecutive points passes the segment test.
bool PolylineHit(const FPoint* points, int n, FPoint p, float tolerance);

// Winding-angle test; the caller closes the polygon by repeating the first point at the
// end. A point on an edge or a vertex counts as inside.
bool PointInPolygon(const FPoint* points, int n, FPoint p);

}  // namespace kerf::model
