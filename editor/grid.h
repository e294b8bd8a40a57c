// Grid positions and snapping. The grid starts at the whole centimetre left of and below
// the visible area, so it moves when the visible area crosses a whole centimetre. An
// interval from a damaged settings file (zero, negative, not finite, absurdly dense)
// gives no grid at all rather than an endless loop.
#pragma once

#include <optional>
#include <vector>

#include "model/geometry_types.h"

namespace kerf::editor {

// Most lines one axis may carry; a denser grid is not drawn (it would be a grey area).
inline constexpr std::size_t MaxGridLines = 20000;

// Positions trunc(from) - 1, + interval, ... up to trunc(to) + 1; empty when the
// interval is unusable or the count would pass MaxGridLines.
std::vector<double> GridPositions(double from, double to, double interval);

// The snapped world point for `point` inside `visible`; nullopt when either axis finds
// no interval (snapping then falls back to the plain point).
std::optional<model::FPoint> SnapToGrid(model::FPoint point, const model::FRect& visible, double gx,
                                        double gy);

}  // namespace kerf::editor
