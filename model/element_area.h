// What an element encloses, for welding, contouring and the weeding check: its cut paths
// sorted into the area its closed outlines bound and the open paths it also cuts.
#pragma once

#include <vector>

#include "model/element.h"
#include "model/polygon_ops.h"

namespace kerf::model {

// Why an element's area cannot be taken; the element is then left as it is.
enum class AreaProblem {
  None,
  CrossesItself,  // an outline that is not lettering crosses itself: its inside is a guess
  NoArea,         // closed outlines that enclose nothing (a zero-area shape)
  OutOfRange,     // a coordinate beyond what the polygon layer takes
};

struct ElementArea {
  Rings area;                  // oriented as polygon_ops returns (outer CCW, holes CW)
  std::vector<Polyline> open;  // paths that do not close
  AreaProblem problem = AreaProblem::None;
  // The outlines were reshaped on the way to the area (outlines that cross united): the
  // area's rings are not the element's own outlines.
  bool reshaped = false;

  bool HasArea() const { return !area.empty(); }
};

// Two path ends nearer than this (cm) meet: a shape handed in pieces (a rounded
// rectangle's sides and corners) closes, as does a path that ends at its start.
inline constexpr float PathJoinDistance = 0.001f;

// An element's closed outlines enclose by nesting: an outline lying inside another is a
// hole in it, one inside that hole an island again, and outlines that cross unite. So a
// letter's counter stays open, overlapping letters of a script face are one area, and a
// group (a compound path from an import) keeps its holes. Stroke glyphs and other open
// paths go to `open`. Outlines of lettering are not checked for crossing themselves, and
// lettering's degenerate contours are dropped: fonts carry both.
ElementArea AreaOf(const CElement& element, double tolerance = DefaultPolygonTolerance);

// The element's cut paths with pieces that meet end to start joined, split into closed
// rings (the closing point dropped) and open paths.
struct JoinedPaths {
  Rings closed;
  std::vector<Polyline> open;
};
JoinedPaths JoinedCutPaths(const CElement& element);

}  // namespace kerf::model
