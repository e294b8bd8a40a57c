// Ellipse flattening and quadratic B-spline sampling; see dxf_curves.h.
#include "import/dxf_curves.h"

#include <cmath>
#include <cstddef>

namespace kerf::import {

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr float EllipseStep = 0.034906585f;  // 2 degrees
// One turn at 2 degrees is 181 points; the bound only stops a parameter too large for a
// float step to move.
constexpr int MaxEllipsePoints = 200;

// The knot vector of an order-3 spline over n control points: three zeros, then 1 ... n-3,
// then n-2 three times.
double Knot(std::ptrdiff_t j, std::ptrdiff_t n) {
  if (j < 3) return 0.0;
  if (j <= n - 1) return static_cast<double>(j - 2);
  return static_cast<double>(n - 2);
}

// Cox-de Boor; a term whose denominator is 0 counts as 0. The order is a template
// argument so that the three levels unfold into straight code (the recursion through a
// run-time order was the importer's hottest function); the arithmetic is unchanged.
template <int K>
double Basis(std::ptrdiff_t i, double t, std::ptrdiff_t n) {
  if constexpr (K == 1) {
    return Knot(i, n) <= t && t < Knot(i + 1, n) ? 1.0 : 0.0;
  } else {
    double value = 0.0;
    const double d1 = Knot(i + K - 1, n) - Knot(i, n);
    if (d1 != 0.0) value += (t - Knot(i, n)) / d1 * Basis<K - 1>(i, t, n);
    const double d2 = Knot(i + K, n) - Knot(i + 1, n);
    if (d2 != 0.0) value += (Knot(i + K, n) - t) / d2 * Basis<K - 1>(i + 1, t, n);
    return value;
  }
}

}  // namespace

void FlattenEllipse(const DxfEllipse& e, std::vector<DxfVertex>& out) {
  const double a = std::hypot(static_cast<double>(e.majorX), static_cast<double>(e.majorY));
  const double b = a * e.ratio;
  const double theta = std::atan2(static_cast<double>(e.majorY), static_cast<double>(e.majorX));
  const double cosTheta = std::cos(theta);
  const double sinTheta = std::sin(theta);
  float end = e.end;
  if (end < e.start) end = static_cast<float>(end + TwoPi);
  if (!std::isfinite(e.start) || !std::isfinite(end)) return;
  if (static_cast<double>(end) - e.start > TwoPi + 1e-3) end = static_cast<float>(e.start + TwoPi);
  float t = e.start;
  for (int count = 0; t <= end && count < MaxEllipsePoints; ++count) {
    const double x = a * std::cos(t);
    const double y = b * std::sin(t);
    DxfVertex v;
    v.x = static_cast<float>(e.cx + x * cosTheta - y * sinTheta);
    v.y = static_cast<float>(e.cy + x * sinTheta + y * cosTheta);
    out.push_back(v);
    const float next = t + EllipseStep;
    if (next == t) break;
    t = next;
  }
}

std::vector<DxfVertex> SampleQuadraticSpline(const std::vector<DxfVertex>& control) {
  const auto n = static_cast<std::ptrdiff_t>(control.size());
  if (n < 3) return control;
  const std::ptrdiff_t m = 8 * n;
  const auto step = static_cast<float>(static_cast<double>(n - 2) / static_cast<double>(m - 1));
  std::vector<DxfVertex> samples;
  samples.reserve(static_cast<std::size_t>(m));
  float t = 0.0f;
  for (std::ptrdiff_t s = 0; s < m - 1; ++s, t += step) {
    DxfVertex v;
    if (t >= static_cast<float>(n - 2)) {
      // Only float drift gets here: the curve's end is the last control point.
      v.x = control.back().x;
      v.y = control.back().y;
    } else {
      // Only the three basis functions of t's knot span are non-zero.
      const auto span = 2 + static_cast<std::ptrdiff_t>(std::floor(t));
      double x = 0.0;
      double y = 0.0;
      for (std::ptrdiff_t i = span - 2; i <= span && i < n; ++i) {
        const double weight = Basis<3>(i, t, n);
        x += weight * control[static_cast<std::size_t>(i)].x;
        y += weight * control[static_cast<std::size_t>(i)].y;
      }
      v.x = static_cast<float>(x);
      v.y = static_cast<float>(y);
    }
    samples.push_back(v);
  }
  DxfVertex last;
  last.x = control.back().x;
  last.y = control.back().y;
  samples.push_back(last);
  return samples;
}

}  // namespace kerf::import
