// Knife-offset compensation: a drag knife's tip trails its axis, so the axis must run
// past each sharp corner and swing round it for the tip to cut the corner itself.
#pragma once

#include <span>

#include "model/geometry_types.h"

namespace kerf::output {

// Corners turning by at most this many degrees are passed through unmoved; the swing
// round a sharper corner steps by the same angle.
inline constexpr double SwingStepDegrees = 25.0;

// The axis path for a tip that should follow `path` with the knife `offset` (cm). The
// first point is always the unmoved start; a path with fewer than two distinct points
// (within 0.001 cm) gives an empty result.
model::CPointArray Compensate(std::span<const model::FPoint> path, float offset);
// The same into `out`, with `distinct` as room for the path without repeated points: a job
// compensates path after path in the same two buffers.
void Compensate(std::span<const model::FPoint> path, float offset, model::CPointArray& out,
                model::CPointArray& distinct);

// Whether p lies in the triangle a, b, c, decided exactly as model::PointInPolygon decides
// it for the closed outline a, b, c, a (boundary and degenerate cases included), but in
// the common clear cases without its arc cosines.
bool InsideTriangle(model::FPoint a, model::FPoint b, model::FPoint c, model::FPoint p);

}  // namespace kerf::output
