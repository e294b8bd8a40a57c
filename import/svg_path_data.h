// The path data of an SVG "d" attribute read into absolute segments: relative commands
// resolved, H/V made lines, S/T reflections and quadratics made explicit. Geometry stays
// in the file's user units; svg_shapes turns it into elements.
#pragma once

#include <string_view>
#include <vector>

namespace kerf::import::svg {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

enum class SegmentKind { Move, Line, Cubic, Quadratic, Arc, Close };

struct PathSegment {
  SegmentKind kind = SegmentKind::Move;
  Vec2 c1;   // cubic and quadratic control point
  Vec2 c2;   // cubic second control point
  Vec2 end;  // where the segment ends (Close: the subpath's start)
  // Elliptical arc parameters as written (radii, x-axis rotation in degrees, flags).
  double rx = 0.0;
  double ry = 0.0;
  double rotation = 0.0;
  bool largeArc = false;
  bool sweep = false;
};

inline PathSegment Segment(SegmentKind kind, Vec2 end, Vec2 c1 = {}, Vec2 c2 = {}) {
  PathSegment s;
  s.kind = kind;
  s.end = end;
  s.c1 = c1;
  s.c2 = c2;
  return s;
}

inline PathSegment ArcSegment(Vec2 end, double rx, double ry, double rotation, bool largeArc,
                              bool sweep) {
  PathSegment s = Segment(SegmentKind::Arc, end);
  s.rx = rx;
  s.ry = ry;
  s.rotation = rotation;
  s.largeArc = largeArc;
  s.sweep = sweep;
  return s;
}

// The segments up to the first error: as SVG renderers do, a path with bad data keeps
// what came before it. `complete` (optional) tells whether all of the data was read.
std::vector<PathSegment> ParsePathData(std::string_view data, bool* complete = nullptr);

// Reads the numbers of a points list ("x1,y1 x2 y2 ...") of polyline and polygon.
std::vector<Vec2> ParsePointList(std::string_view data);

}  // namespace kerf::import::svg
