// Spline flattening; see spline.h.
#include "model/spline.h"

#include <cstddef>
#include <vector>

#include "model/geometry.h"

namespace kerf::model {

namespace {

// Turns a curve's knots into a polyline. Spline drops knots that crowd the one before, measures
// the chords, has Tangents solve for a slope at each knot, then walks a cubic along each chord.
// The chord length is the parameter and a divisor, so coincident knots must be gone before
// Tangents runs. The sums run in double; only the points put out are floats.
struct Vec {
  double x = 0.0;
  double y = 0.0;
};

Vec Sub(FPoint a, FPoint b) {
  return {static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y};
}

// Tangents at the knots from the tridiagonal system of the natural-end spline.
std::vector<Vec> Tangents(const std::vector<FPoint>& k, const std::vector<double>& h) {
  // Row i links d[i - 1], d[i] and d[i + 1] so that curvature is continuous at knot i; the end
  // rows make it zero there. Knots at x = 0, 1, 2 give d.x = 1 at all three.
  const std::size_t m = h.size();
  std::vector<double> lower(m + 1), diag(m + 1), upper(m + 1);
  std::vector<Vec> rhs(m + 1);
  diag[0] = 2.0;
  upper[0] = 1.0;
  const Vec first = Sub(k[1], k[0]);
  rhs[0] = {3.0 * first.x / h[0], 3.0 * first.y / h[0]};
  for (std::size_t i = 1; i < m; ++i) {
    lower[i] = h[i];
    diag[i] = 2.0 * (h[i - 1] + h[i]);
    upper[i] = h[i - 1];
    const Vec back = Sub(k[i], k[i - 1]);
    const Vec ahead = Sub(k[i + 1], k[i]);
    rhs[i] = {3.0 * (back.x * h[i] / h[i - 1] + ahead.x * h[i - 1] / h[i]),
              3.0 * (back.y * h[i] / h[i - 1] + ahead.y * h[i - 1] / h[i])};
  }
  lower[m] = 1.0;
  diag[m] = 2.0;
  const Vec last = Sub(k[m], k[m - 1]);
  rhs[m] = {3.0 * last.x / h[m - 1], 3.0 * last.y / h[m - 1]};

  for (std::size_t i = 1; i <= m; ++i) {
    const double f = lower[i] / diag[i - 1];
    diag[i] -= f * upper[i - 1];
    rhs[i].x -= f * rhs[i - 1].x;
    rhs[i].y -= f * rhs[i - 1].y;
  }
  std::vector<Vec> d(m + 1);
  d[m] = {rhs[m].x / diag[m], rhs[m].y / diag[m]};
  for (std::size_t i = m; i-- > 0;) {
    d[i] = {(rhs[i].x - upper[i] * d[i + 1].x) / diag[i],
            (rhs[i].y - upper[i] * d[i + 1].y) / diag[i]};
  }
  return d;
}

}  // namespace

void Spline(float step, std::span<const FPoint> knots, CPointArray& out) {
  out.clear();
  if (knots.size() < 2) return;
  // Comes before the filter, so two knots closer than 0.1 cm still both come out.
  if (knots.size() == 2) {
    out.assign(knots.begin(), knots.end());
    return;
  }
  std::vector<FPoint> k;
  for (const FPoint& knot : knots) {
    // Compared with the last knot kept: of x = 0, 0.06, 0.12 only 0.06 goes.
    if (!k.empty() && Near(knot, k.back(), 0.1f)) continue;
    k.push_back(knot);
  }
  if (k.size() < 2) return;
  const std::size_t m = k.size() - 1;
  std::vector<double> h(m);
  for (std::size_t i = 0; i < m; ++i) h[i] = Distance(k[i], k[i + 1]);
  const std::vector<Vec> d = Tangents(k, h);

  out.reserve(100);
  int budget = MaxSplineSteps;
  for (std::size_t i = 0; i < m; ++i) {
    const double hi = h[i];
    const Vec delta = Sub(k[i + 1], k[i]);
    // With these factors the cubic reaches k[i + 1] with slope d[i + 1] at t = hi.
    const Vec c = {(3.0 * delta.x / hi - 2.0 * d[i].x - d[i + 1].x) / hi,
                   (3.0 * delta.y / hi - 2.0 * d[i].y - d[i + 1].y) / hi};
    const Vec e = {(-2.0 * delta.x / hi + d[i].x + d[i + 1].x) / hi / hi,
                   (-2.0 * delta.y / hi + d[i].y + d[i + 1].y) / hi / hi};
    if (hi > 0.0) {
      // t = j * step rather than a running sum, so a step far below t's precision
      // cannot stall the loop; the budget bounds absurd steps and coordinates.
      for (int j = 0; budget > 0; ++j) {
        // For an infinite step 0 * step would be NaN, and the segment's first knot would be lost.
        const double t = j == 0 ? 0.0 : j * static_cast<double>(step);
        if (!(t < hi)) break;
        out.push_back({static_cast<float>(((e.x * t + c.x) * t + d[i].x) * t + k[i].x),
                       static_cast<float>(((e.y * t + c.y) * t + d[i].y) * t + k[i].y)});
        --budget;
        if (!(step > 0.0f)) break;
      }
    }
    // The exact knot ends the segment; the next segment starts on it again while budget is left,
    // so inner knots appear twice.
    out.push_back(k[i + 1]);
  }
}

}  // namespace kerf::model
