// The geometry behind the mouse tools, as plain functions of world points (cm, y up):
// the direction constraint of lines, the corners of a dragged rectangle, the angles and
// axes the arc and ellipse tools derive from clicks, node picking, and the exact sizes a
// user types while drawing. Kept out of the editor so that tests need no window.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/geometry.h"
#include "model/geometry_types.h"

namespace kerf::model {

class CElement;

// The point moved onto the nearest of the eight directions from `previous`: horizontal
// within 22.5 degrees of the x axis, vertical within 22.5 degrees of the y axis, else
// the diagonal (same run and rise).
FPoint ConstrainDirection(FPoint previous, FPoint point);

// The closed outline of the rectangle spanned by two opposite corners, as rectangles
// store it: first, (x2, y1), second, (x1, y2), first again.
std::array<FPoint, 5> RectangleCorners(FPoint first, FPoint opposite);

// Direction of `point` seen from `centre`, degrees counter-clockwise from +x, (-180, 180].
float DirectionDegrees(FPoint centre, FPoint point);

// An arc's end angle expressed above its start angle (as arcs store it), in degrees.
float EndAngleAbove(float startDegrees, float endDegrees);

// The ellipse whose first axis runs from `a` to `b`: centre at the midpoint, half the
// length as semi-axis, and the axis direction in radians (as ellipses store rotation).
struct EllipseAxis {
  FPoint centre;
  float semiAxis = 0.0f;
  float rotation = 0.0f;
};
EllipseAxis EllipseFromAxis(FPoint a, FPoint b);

// The index of the first node of `element` inside the square of +-tolerance around
// `point`; -1 when none is.
int NodeIndexAt(const CElement& element, FPoint point, float tolerance);
// The position of that node.
std::optional<FPoint> NodeAt(const CElement& element, FPoint point, float tolerance);

// A size typed while drawing: "500" or "500,300" (also ";" or " " between the two, a
// decimal point or comma-free decimals "12.5"). Values are as typed (the tools read them
// as millimetres); nullopt for anything else.
struct TypedSize {
  double first = 0.0;
  std::optional<double> second;
};
std::optional<TypedSize> ParseTypedSize(std::string_view text);

// The point at `length` cm from `from` in the direction of `toward` (along +x when the
// two coincide).
FPoint PointAtLength(FPoint from, FPoint toward, double length);
// The point at `length` cm from `from` at `degrees` counter-clockwise from +x.
FPoint PointAtAngle(FPoint from, double degrees, double length);
// The opposite corner of a rectangle of the given size from `first`, on the side of
// `toward` (to the right and up when `toward` lies on the first corner's axis).
FPoint CornerTowards(FPoint first, FPoint toward, double width, double height);

}  // namespace kerf::model
