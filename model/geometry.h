// Distances, angles, line constructions and intersections on world points. Inputs are
// 32-bit points; the arithmetic runs in double and is rounded once where a point is stored.
#pragma once

#include "model/geometry_types.h"

namespace kerf::model {

inline constexpr double Pi = 3.141592653589793;
inline constexpr double DegToRad = 0.017453292519943295;

double Distance(FPoint p, FPoint q);

// A box test, not a circle: both coordinates within the tolerance.
bool Near(FPoint p, FPoint q, float tolerance);

// Radians of the direction p -> q; 0 when the two points are within 0.001 of each other.
double Direction(FPoint p, FPoint q);

// The inner angle at p1 of the corner p0-p1-p2, in radians.
double VertexAngle(FPoint p0, FPoint p1, FPoint p2);

// Distance from p to the infinite line through a and b (to a itself when a equals b).
double DistanceToLine(FPoint a, FPoint b, FPoint p);

// The two points at distance d from `base` on the perpendicular to p0 -> p1; both are
// `base` when p0 equals p1, so a line built from them is degenerate rather than NaN.
void PerpendicularPoints(FPoint p0, FPoint p1, FPoint base, float d, FPoint& out1, FPoint& out2);

// The two points at distance d from p0 on the line p0 p1: out1 away from p1, out2 towards
// it. False when p0 and p1 are within 0.001 or d is below 0.001.
bool PointsAlong(FPoint p0, FPoint p1, float d, FPoint& out1, FPoint& out2);

enum class LineMeet { Parallel = 0, Point = 1, Same = 2 };

// Intersection of the line a1 a2 with the line b1 b2; `out` is set only for Point.
LineMeet IntersectLines(FPoint a1, FPoint a2, FPoint b1, FPoint b2, FPoint& out);

// Turns n points counter-clockwise about the centre by `radians`; 0 when `points` is null.
int RotatePoints(FPoint* points, int n, FPoint centre, double radians);

}  // namespace kerf::model
