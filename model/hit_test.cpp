// Segment, polyline and polygon hit tests; see hit_test.h.
#include "model/hit_test.h"

#include <algorithm>
#include <cmath>

#include "model/geometry.h"

namespace kerf::model {

// Decides whether a point touches a segment, a polyline or the inside of a polygon. SegmentTest
// tries the ends first, so a point near an end reports that end; DistanceToLine measures to the
// endless line, so a box check then confines the hit to the segment. PolylineHit applies it pair
// by pair until one hits, while PointInPolygon adds up angles.
SegmentHit SegmentTest(FPoint p, FPoint a, FPoint b, float tolerance) {
  if (Near(p, a, tolerance)) return SegmentHit::AtStart;
  if (Near(p, b, tolerance)) return SegmentHit::AtEnd;
  if (DistanceToLine(a, b, p) >= tolerance) return SegmentHit::Miss;
  const bool inside =
      std::min(a.x, b.x) - tolerance <= p.x && p.x <= std::max(a.x, b.x) + tolerance &&
      std::min(a.y, b.y) - tolerance <= p.y && p.y <= std::max(a.y, b.y) + tolerance;
  return inside ? SegmentHit::OnSegment : SegmentHit::Miss;
}

bool PolylineHit(const FPoint* points, int n, FPoint p, float tolerance) {
  // Fewer than two points form no segment and are never hit.
  for (int i = 0; i + 1 < n; ++i) {
    if (SegmentTest(p, points[i], points[i + 1], tolerance) != SegmentHit::Miss) return true;
  }
  return false;
}

bool PointInPolygon(const FPoint* points, int n, FPoint p) {
  double sum = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const double ax = static_cast<double>(points[i].x) - p.x;
    const double ay = static_cast<double>(points[i].y) - p.y;
    const double bx = static_cast<double>(points[i + 1].x) - p.x;
    const double by = static_cast<double>(points[i + 1].y) - p.y;
    const double la2 = ax * ax + ay * ay;
    const double lb2 = bx * bx + by * by;
    const double edge2 = (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
    // Cosine of the angle at p between the edge's two ends, by the law of cosines.
    const double cosine = (la2 + lb2 - edge2) / (2.0 * std::sqrt(la2) * std::sqrt(lb2));
    // On the edge (-1), on a vertex (undefined), or a degenerate edge (1).
    if (!(cosine > -1.0 && cosine < 1.0)) return true;
    const double cross = ax * by - ay * bx;
    // The cross product gives the turning direction, which acos loses. From the centre of a square
    // the four edges add up to a full turn of 2 Pi; from outside they cancel to about 0.
    sum += cross < 0.0 ? std::acos(cosine) : -std::acos(cosine);
  }
  // Half a turn separates the two outcomes with ample room for rounding, and fabs accepts either
  // drawing direction.
  return std::fabs(sum) >= Pi;
}

}  // namespace kerf::model
