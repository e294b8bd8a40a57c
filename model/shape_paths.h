// The polylines of the round shapes: circle, ellipse, arc and the rounded-rectangle
// outline. Elements draw, bound and hit-test these paths; the cutter output cuts them.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "model/geometry_types.h"

namespace kerf::model {

// The arc path steps 2 degrees at a time; a damaged file's absurd angle range is cut off
// after this many steps instead of looping for ever.
inline constexpr int MaxArcSteps = 65536;

// Appends 181 points at 0, 2, ... 360 degrees; nothing when the radius is 0.
void AppendCirclePath(FPoint centre, float radius, CPointArray& out);

// Appends 181 points of the axis-aligned ellipse, turned about the centre by `rotation`
// radians; nothing when either semi-axis is 0.
void AppendEllipsePath(FPoint centre, float radiusX, float radiusY, float rotation,
                       CPointArray& out);

// The same paths written into a caller's buffer, so that drawing a shape allocates
// nothing; the span returned is empty where the Append forms append nothing.
using RoundPath = std::array<FPoint, 181>;
std::span<const FPoint> CirclePath(FPoint centre, float radius, RoundPath& out);
std::span<const FPoint> EllipsePath(FPoint centre, float radiusX, float radiusY, float rotation,
                                    RoundPath& out);

// Appends the counter-clockwise arc from `startDeg` to `endDeg`: a point every 2 degrees
// while below end - 1, then the point at the end angle. Nothing when the radius is 0.
void AppendArcPath(FPoint centre, float radius, float startDeg, float endDeg, CPointArray& out);

// The point at `degrees` on the circle, as the arc path computes it.
FPoint ArcPoint(FPoint centre, float radius, double degrees);

// The rounded rectangle's outline from its corners (P0 and P2 span it) and corner radius:
// eight pieces (four straight sides, four quarter arcs, each its own polyline) when the
// radius fits, else one piece with the corners as they are.
std::vector<CPointArray> RoundRectOutline(std::span<const FPoint> corners, float radius);

}  // namespace kerf::model
