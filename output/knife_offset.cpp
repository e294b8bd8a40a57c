// Overshoot-and-swing compensation of drag-knife paths; see knife_offset.h.
#include "output/knife_offset.h"

#include <cmath>
#include <optional>

#include "model/geometry.h"
#include "model/hit_test.h"

namespace kerf::output {

namespace {

using model::FPoint;

constexpr double SwingStep = 0.4363323;  // 25 degrees in radians
constexpr double QuarterTurn = 1.5707963267948966;
constexpr double DegreesPerRadian = 57.29578;
// The swing can never need more steps than a full turn; the cap only matters for
// non-finite input, where every probe would count as inside.
constexpr int MaxSwingSteps = 15;

// The cosine and sine of one angle: the swing's probe and its point share them.
struct Direction {
  double cos = 1.0;
  double sin = 0.0;
};

Direction DirectionOf(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

FPoint Offset(FPoint from, Direction direction, double distance) {
  return {static_cast<float>(from.x + distance * direction.cos),
          static_cast<float>(from.y + distance * direction.sin)};
}

// `from` moved by `distance` along the direction a -> b.
FPoint Along(FPoint from, FPoint a, FPoint b, double distance) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  return {static_cast<float>(from.x + distance * dx / length),
          static_cast<float>(from.y + distance * dy / length)};
}

double AngleOf(FPoint from, FPoint to) {
  return std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x);
}

// Appends the points on the circle of radius d about `corner`, stepping from angle
// `start` by 25 degrees in direction `turn` while the short probe stays in the triangle.
// `first`: the first step's direction when its probe is already known to be inside (it is
// the probe that chose the direction), so that neither is computed again.
void Swing(FPoint corner, double start, int turn, double d, FPoint t1, FPoint t2,
           std::optional<Direction> first, model::CPointArray& out) {
  for (int k = turn, steps = 0; steps < MaxSwingSteps; k += turn, ++steps) {
    const bool known = steps == 0 && first;
    const Direction direction = known ? *first : DirectionOf(start - k * SwingStep);
    if (!known && !InsideTriangle(t1, t2, corner, Offset(corner, direction, 0.1 * d))) return;
    out.push_back(Offset(corner, direction, d));
  }
}

}  // namespace

// PointInPolygon sums the signed angles that the edges subtend at p (an arc cosine each,
// the job's hottest call) and says inside when the sum reaches pi, or at once when an
// edge's cosine comes out at -1, 1 or nan. When every cosine, computed the same way, is
// well inside (-1, 1), no early answer happens and the sum is within a hair of the winding
// number times 2 pi: 0 outside, 2 pi inside, where p lies on the same side of all three
// edges. Only then the signs decide; anything closer to the boundary asks PointInPolygon.
bool InsideTriangle(FPoint a, FPoint b, FPoint c, FPoint p) {
  const FPoint triangle[4] = {a, b, c, a};
  constexpr double Margin = 1e-6;  // keeps each angle above 0.08 degrees and below 179.9
  int negative = 0;
  for (int i = 0; i < 3; ++i) {
    const double ax = static_cast<double>(triangle[i].x) - p.x;
    const double ay = static_cast<double>(triangle[i].y) - p.y;
    const double bx = static_cast<double>(triangle[i + 1].x) - p.x;
    const double by = static_cast<double>(triangle[i + 1].y) - p.y;
    const double la2 = ax * ax + ay * ay;
    const double lb2 = bx * bx + by * by;
    const double edge2 = (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
    // |cosine| < 1 - Margin, squared and multiplied out: no root, no division. The margin
    // is far wider than the rounding of either form, so this never lets through a cosine
    // that PointInPolygon would see at or beyond -1 or 1.
    const double twiceCosineTimesLengths = la2 + lb2 - edge2;
    const double bound = (1.0 - Margin) * (1.0 - Margin) * 4.0 * la2 * lb2;
    if (!(twiceCosineTimesLengths * twiceCosineTimesLengths < bound)) {
      return model::PointInPolygon(triangle, 4, p);
    }
    negative += ax * by - ay * bx < 0.0 ? 1 : 0;
  }
  return negative == 0 || negative == 3;
}

model::CPointArray Compensate(std::span<const FPoint> path, float offset) {
  model::CPointArray out;
  model::CPointArray distinct;
  Compensate(path, offset, out, distinct);
  return out;
}

void Compensate(std::span<const FPoint> path, float offset, model::CPointArray& out,
                model::CPointArray& a) {
  const double d = offset;
  out.clear();
  a.clear();
  if (path.size() == 2 && model::Near(path[0], path[1], 0.001f)) return;

  a.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i == 0 || !model::Near(path[i], a.back(), 0.001f)) a.push_back(path[i]);
  }
  const std::size_t m = a.size();
  if (m < 2) return;

  out.reserve(m + 8 * (m - 1));
  out.push_back(path[0]);
  int turn = 0;  // -1 or 1 at a sharp corner; the closing swing follows the last one
  for (std::size_t i = 0; i + 2 < m; ++i) {
    const FPoint u = a[i];
    const FPoint v = a[i + 1];
    const FPoint w = a[i + 2];
    const double alpha = model::VertexAngle(u, v, w);
    const double turnDegrees = 180.0 - alpha * DegreesPerRadian;
    if (std::isnan(alpha) || turnDegrees <= SwingStepDegrees) {
      out.push_back(v);
      continue;
    }
    const FPoint e = Along(v, u, v, d);
    const FPoint b = Along(v, v, w, d);
    const double theta = AngleOf(v, e);
    // theta - (-1) * SwingStep and theta - 1 * SwingStep: the angles the swing's first
    // step computes, bit for bit, so that step's probe is the one asked here.
    const Direction left = DirectionOf(theta + SwingStep);
    const Direction right = DirectionOf(theta - SwingStep);
    turn = 0;
    if (InsideTriangle(e, b, v, Offset(v, left, 0.1 * d))) turn = -1;
    if (InsideTriangle(e, b, v, Offset(v, right, 0.1 * d))) turn = 1;
    out.push_back(e);
    if (turn != 0) Swing(v, theta, turn, d, e, b, turn == 1 ? right : left, out);
    out.push_back(b);
  }

  const FPoint z = a[m - 1];
  const FPoint e = Along(z, a[m - 2], z, d);
  const bool closed = model::Near(a[0], z, 0.01f);
  if (!closed || turn == 0) {
    out.push_back(e);
    return;
  }
  const double phi0 = AngleOf(z, e);
  const FPoint r = Offset(z, DirectionOf(phi0 - turn * QuarterTurn), d);
  out.push_back(e);
  Swing(z, phi0, turn, d, e, r, std::nullopt, out);
  out.push_back(r);
}

}  // namespace kerf::output
