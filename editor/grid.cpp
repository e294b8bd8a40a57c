// Grid positions and snapping; see grid.h.
#include "editor/grid.h"

#include <cmath>

namespace kerf::editor {

// Lays out grid positions along one axis and snaps a point to the nearest one on each axis.
// Snapping builds its positions with the same function and range as the grid, so both agree. For
// 2.7 to 5.2 at interval 2, start is 1, end is 6 and count 3, giving 1, 3 and 5.
std::vector<double> GridPositions(double from, double to, double interval) {
  std::vector<double> out;
  if (!std::isfinite(interval) || interval <= 0 || !std::isfinite(from) || !std::isfinite(to)) {
    return out;
  }
  const double start = std::trunc(from) - 1;
  const double end = std::trunc(to) + 1;
  if (end < start) return out;
  const double count = std::floor((end - start) / interval) + 1;
  // Tested while still a double, since a huge count could not be cast; the negated form also
  // refuses NaN.
  if (!(count <= static_cast<double>(MaxGridLines))) return out;
  out.reserve(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
    // Multiplying instead of adding up keeps rounding errors from growing along the axis.
    out.push_back(start + static_cast<double>(k) * interval);
  }
  return out;
}

namespace {

std::optional<double> SnapAxis(double value, double from, double to, double interval) {
  const std::vector<double> positions = GridPositions(from, to, interval);
  for (double lower : positions) {
    const double upper = lower + interval;
    if (value >= lower && value < upper) {
      // A tie goes up: between 1 and 1.5, the value 1.25 snaps to 1.5.
      return (upper - value <= value - lower) ? upper : lower;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<model::FPoint> SnapToGrid(model::FPoint point, const model::FRect& visible, double gx,
                                        double gy) {
  const auto x = SnapAxis(point.x, visible.minX, visible.maxX, gx);
  const auto y = SnapAxis(point.y, visible.minY, visible.maxY, gy);
  if (!x || !y) return std::nullopt;
  return model::FPoint{static_cast<float>(*x), static_cast<float>(*y)};
}

}  // namespace kerf::editor
