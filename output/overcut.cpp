// Overcut of closed paths; see overcut.h.
#include "output/overcut.h"

#include <cmath>

namespace kerf::output {

namespace {

// Extends closed paths by appending their own opening stretch again, edge by edge, until the
// length is used up, with the last edge split by interpolation.
void Overcut(model::CPointArray& points, float length) {
  // Counted before anything is appended, so the walk covers the original points only and adds one
  // lap at most.
  const std::size_t n = points.size();
  float left = length;
  for (std::size_t i = 1; i < n && left > 0.0f; ++i) {
    const model::FPoint a = points[i - 1];
    const model::FPoint b = points[i];
    const float step = std::hypot(b.x - a.x, b.y - a.y);
    if (step <= 0.0f) continue;
    if (step >= left) {
      const float t = left / step;
      points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      return;
    }
    points.push_back(b);
    left -= step;
  }
}

}  // namespace

void AddOvercut(PathList& paths, float length) {
  if (length <= 0.0f) return;
  for (CutPath& path : paths) {
    if (IsClosed(path.points)) Overcut(path.points, length);
  }
}

}  // namespace kerf::output
