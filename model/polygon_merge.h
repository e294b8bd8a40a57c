// Unions and offsets of whole designs by neighbourhoods. Clipper sweeps a line across all it
// is given and, at every vertex, walks every edge that line crosses, so one call over
// thousands of overlapping shapes spends its time on edges far from where anything happens.
// Here neighbouring units are united in small groups, the groups merged pairwise handing
// Clipper only the pieces that can meet across the split, and every call sweeps along the
// longer side of what it is given. Internal to polygon_ops: integer Clipper coordinates.
#pragma once

#include <polyclipping/clipper.hpp>

#include <vector>

namespace kerf::model::merge {

namespace cl = ClipperLib;

// Inclusive bounds: boxes that only touch still meet.
struct Box {
  cl::cInt minX, minY, maxX, maxY;
};
Box BoxOf(const cl::Paths& paths);

// A connected piece of an area: its outer ring (counter-clockwise) first, then its holes.
// An island inside a hole is a piece of its own.
struct Piece {
  cl::Paths rings;
  Box box;
};
using PieceList = std::vector<Piece>;

// The pieces of what the rings of all units enclose together under `rule`. Units are united
// apart before they meet, so the rule has to add up unit by unit: even-odd does for any
// rings (parities add), nonzero for units that are oriented areas (outer rings
// counter-clockwise, holes clockwise, no point enclosed twice within a unit) or whose
// boxes lie apart.
PieceList Unite(std::vector<cl::Paths> units, cl::PolyFillType rule);

// The rings grouped so that rings whose boxes meet, directly or through others, share a
// group: groups any rule may unite apart.
std::vector<cl::Paths> Components(cl::Paths rings);

// The area of the pieces grown by `delta` (shrunk when negative), as pieces; the pieces
// given are an area's as Unite returns them (they do not overlap).
PieceList OffsetPieces(PieceList pieces, double delta, cl::JoinType join, double miterLimit,
                       double arcTolerance);

}  // namespace kerf::model::merge
