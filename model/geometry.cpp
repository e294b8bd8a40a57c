// Point and line routines; see geometry.h.
#include "model/geometry.h"

#include <cmath>

namespace kerf::model {

// Supplies the point arithmetic for hit tests, node handles and line constructions, with no state
// between calls. Coordinates are widened to double before they are subtracted, and results become
// floats again where a point is stored. Distance and Near serve several of the other routines.
// Those that build or measure along a line check for coincident or parallel input before dividing,
// and answer with a fixed value or a failure result.
double Distance(FPoint p, FPoint q) {
  const double dx = static_cast<double>(q.x) - p.x;
  const double dy = static_cast<double>(q.y) - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

bool Near(FPoint p, FPoint q, float tolerance) {
  return std::fabs(static_cast<double>(p.x) - q.x) <= tolerance &&
         std::fabs(static_cast<double>(p.y) - q.y) <= tolerance;
}

double Direction(FPoint p, FPoint q) {
  if (Near(p, q, 0.001f)) return 0.0;
  // The result lies between -Pi and Pi; a q straight above p gives Pi / 2.
  return std::atan2(static_cast<double>(q.y) - p.y, static_cast<double>(q.x) - p.x);
}

double VertexAngle(FPoint p0, FPoint p1, FPoint p2) {
  const double a = Distance(p1, p2);
  const double b = Distance(p0, p1);
  const double c = Distance(p0, p2);
  // The law of cosines, with a and b the sides meeting at p1 and c the side opposite. Sides 3, 4
  // and 5 give (9 + 16 - 25) / 24 = 0, a right angle.
  return std::acos((a * a + b * b - c * c) / (2.0 * a * b));
}

double DistanceToLine(FPoint a, FPoint b, FPoint p) {
  const double length = Distance(a, b);
  if (length == 0.0) return Distance(a, p);
  // Twice the signed area of the triangle a, b, p; divided by the base length it is the height.
  // For a (0, 0), b (4, 0) and p (1, 3) it is 12, and 12 / 4 = 3.
  const double cross = (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y) +
                       (static_cast<double>(b.x) - a.x) * p.y +
                       (static_cast<double>(a.y) - b.y) * p.x;
  return std::fabs(cross) / length;
}

void PerpendicularPoints(FPoint p0, FPoint p1, FPoint base, float d, FPoint& out1, FPoint& out2) {
  const double dx = static_cast<double>(p1.x) - p0.x;
  const double dy = static_cast<double>(p1.y) - p0.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) {
    out1 = out2 = base;
    return;
  }
  // Scales the direction to length d before it is turned a quarter each way. Seen along p0 to p1,
  // out1 lies to the right and out2 to the left for a positive d: heading along +x with d = 1 from
  // (0, 0), they are (0, -1) and (0, 1).
  const double k = d / length;
  out1 = {static_cast<float>(base.x + dy * k), static_cast<float>(base.y - dx * k)};
  out2 = {static_cast<float>(base.x - dy * k), static_cast<float>(base.y + dx * k)};
}

bool PointsAlong(FPoint p0, FPoint p1, float d, FPoint& out1, FPoint& out2) {
  if (Near(p0, p1, 0.001f) || d < 0.001f) return false;
  const double length = Distance(p0, p1);
  const double ux = (static_cast<double>(p1.x) - p0.x) / length;
  const double uy = (static_cast<double>(p1.y) - p0.y) / length;
  out1 = {static_cast<float>(p0.x - ux * d), static_cast<float>(p0.y - uy * d)};
  out2 = {static_cast<float>(p0.x + ux * d), static_cast<float>(p0.y + uy * d)};
  return true;
}

LineMeet IntersectLines(FPoint a1, FPoint a2, FPoint b1, FPoint b2, FPoint& out) {
  const double x1 = a1.x, y1 = a1.y, x2 = a2.x, y2 = a2.y;
  const double x3 = b1.x, y3 = b1.y, x4 = b2.x, y4 = b2.y;
  // The determinant grows with the lengths of both segments as well as the angle between them, so
  // the limit below is not a pure angle.
  const float d = static_cast<float>((x4 - x3) * (y1 - y2) - (y3 - y4) * (x2 - x1));
  // A NaN determinant (non-finite input) is treated like parallel lines: no single point.
  if (!(std::fabs(d) >= 0.0001f)) return LineMeet::Parallel;
  if (Near(a1, b1, 0.005f) && Near(a2, b2, 0.005f)) return LineMeet::Same;
  const float c1 = static_cast<float>(x1 * y2 - x2 * y1);
  const float c2 = static_cast<float>(y4 * x3 - x4 * y3);
  // Cramer's rule on the two line equations. The diagonals (0, 0)-(2, 2) and (0, 2)-(2, 0) give d
  // = -8, c1 = 0 and c2 = -4, and so the point (1, 1).
  out = {static_cast<float>((c2 * (x2 - x1) - (x4 - x3) * c1) / d),
         static_cast<float>(((y3 - y4) * c1 - c2 * (y1 - y2)) / d)};
  return LineMeet::Point;
}

int RotatePoints(FPoint* points, int n, FPoint centre, double radians) {
  if (points == nullptr) return 0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double cx = centre.x;
  const double cy = centre.y;
  for (int i = 0; i < n; ++i) {
    // Both coordinates are taken first because the point is overwritten in place.
    const double x = points[i].x;
    const double y = points[i].y;
    // The bracketed part folds the shift to the centre and back into one constant. A quarter turn
    // of (2, 1) about (1, 1) gives (1, 2).
    points[i] = {static_cast<float>(c * x - s * y + (s * cy + (1.0 - c) * cx)),
                 static_cast<float>(s * x + c * y + ((1.0 - c) * cy - s * cx))};
  }
  return 1;
}

}  // namespace kerf::model
