// Segment clipping; see clip.h. Every candidate point is computed from the segment's
// first end, so both new ends lie on exactly the same line.
#include "model/clip.h"

#include <optional>

#include "model/rect_ops.h"

namespace kerf::model {

namespace {

struct Line {
  double x1, y1, dx, dy;

  FPoint AtX(float c) const { return {c, static_cast<float>(y1 + (c - x1) * dy / dx)}; }
  FPoint AtY(float c) const { return {static_cast<float>(x1 + (c - y1) * dx / dy), c}; }
};

bool WithinX(const FRect& r, float x) {
  return r.minX <= x && x <= r.maxX;
}
bool WithinY(const FRect& r, float y) {
  return r.minY <= y && y <= r.maxY;
}

// Where the part inside the rectangle begins or ends, seen from the end point (x, y).
std::optional<FPoint> NewEnd(float x, float y, const Line& line, const FRect& r) {
  if (Contains(r, {x, y})) return FPoint{x, y};
  FPoint q;
  if (x < r.minX || x > r.maxX) {
    q = line.AtX(x < r.minX ? r.minX : r.maxX);
    if (WithinY(r, q.y)) return q;
    if (y == q.y) return std::nullopt;
    q = line.AtY(y < q.y ? r.minY : r.maxY);
  } else {
    q = line.AtY(y > r.maxY ? r.maxY : r.minY);
  }
  if (!WithinX(r, q.x)) return std::nullopt;
  return q;
}

}  // namespace

ClipResult ClipSegment(float& x1, float& y1, float& x2, float& y2, const FRect& rect) {
  if (Contains(rect, {x1, y1}) && Contains(rect, {x2, y2})) return ClipResult::Inside;
  if ((x1 < rect.minX && x2 < rect.minX) || (x1 > rect.maxX && x2 > rect.maxX) ||
      (y1 < rect.minY && y2 < rect.minY) || (y1 > rect.maxY && y2 > rect.maxY)) {
    return ClipResult::Outside;
  }
  const Line line{x1, y1, static_cast<double>(x2) - x1, static_cast<double>(y2) - y1};
  const std::optional<FPoint> start = NewEnd(x1, y1, line, rect);
  if (!start) return ClipResult::Outside;
  const std::optional<FPoint> end = NewEnd(x2, y2, line, rect);
  if (!end) return ClipResult::Outside;
  x1 = start->x;
  y1 = start->y;
  x2 = end->x;
  y2 = end->y;
  return ClipResult::Clipped;
}

}  // namespace kerf::model
