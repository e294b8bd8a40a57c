// Chords of potrace's curves; see outline_flattening.h.
#include "trace/outline_flattening.h"

#include <algorithm>
#include <cmath>

namespace kerf::trace {
namespace {

struct Point {
  double x, y;
};

Point Map(const PixelMapping& m, potrace_dpoint_t p) {
  return {m.originX + p.x * m.cmPerPixelX, m.originY + p.y * m.cmPerPixelY};
}

void Append(model::CPointArray& out, std::size_t first, Point p) {
  const model::FPoint f{static_cast<float>(p.x), static_cast<float>(p.y)};
  if (out.size() > first && out.back() == f) return;  // rounding may repeat a point
  out.push_back(f);
}

// Uniform steps: the chords of a cubic stray from it by at most 3/4 of its largest second
// difference over the number of chords squared.
void AppendCubic(model::CPointArray& out, std::size_t first, Point p0, Point p1, Point p2, Point p3,
                 double flatness) {
  const double d = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                            std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
  const double wanted = std::ceil(std::sqrt(0.75 * d / flatness));
  const int n = std::isfinite(wanted)
                    ? std::clamp(static_cast<int>(std::min(wanted, 1e9)), 1, MaxChordsPerSegment)
                    : 1;
  for (int i = 1; i < n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    Append(out, first,
           {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
            b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
  }
  Append(out, first, p3);  // exactly the segment's end, not a sum that rounds near it
}

}  // namespace

void FlattenCurve(const potrace_curve_t& curve, const PixelMapping& mapping, double flatness,
                  model::CPointArray& out) {
  if (curve.n <= 0) return;
  const std::size_t first = out.size();
  Point at = Map(mapping, curve.c[curve.n - 1][2]);
  Append(out, first, at);
  for (int i = 0; i < curve.n; ++i) {
    const potrace_dpoint_t* c = curve.c[i];
    const Point end = Map(mapping, c[2]);
    if (curve.tag[i] == POTRACE_CORNER) {
      Append(out, first, Map(mapping, c[1]));
      Append(out, first, end);
    } else {
      AppendCubic(out, first, at, Map(mapping, c[0]), Map(mapping, c[1]), end, flatness);
    }
    at = end;
  }
  // The last segment ends where the first began; a repeated point was dropped above, so
  // the outline must still close on its first point.
  if (out.size() - first > 1 && out.back() != out[first]) out.push_back(out[first]);
}

}  // namespace kerf::trace
