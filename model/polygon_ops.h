// The one door to polygon geometry: union, intersection and difference of areas, clipping
// of open paths, offsetting and splitting an area into its connected pieces, over Clipper.
// Points are centimetres; curves are flattened by the caller before they come here.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/geometry_types.h"

namespace kerf::model {

// A closed ring: the edge from the last point back to the first is implied (the first
// point is not repeated). Every ring a function here returns is simple and oriented:
// boundaries of an area run counter-clockwise (positive SignedArea, y up), its holes
// clockwise.
using Ring = CPointArray;
using Rings = std::vector<Ring>;
// An open path, its points in order.
using Polyline = CPointArray;

// Which points rings given to an operation enclose: SVG's two rules.
enum class FillRule { NonZero, EvenOdd };

// An area given as rings and the rule that says which points they enclose.
struct PolygonSet {
  Rings rings;
  FillRule rule = FillRule::NonZero;
};

// Results are simplified: no point moves by more than the tolerance (cm). The default is a
// hundredth of a millimetre, below half a step of a 1000-per-inch cutter.
inline constexpr double DefaultPolygonTolerance = 0.001;

// Coordinates and distances beyond this many cm (or not finite) are refused: an operation
// given one returns nothing. Internally a centimetre is 100,000 integer steps, so 0.001 mm
// is a hundred steps and the largest coordinate stays far inside Clipper's 64-bit range.
inline constexpr double MaxPolygonCoordinate = 1.0e7;

std::optional<Rings> Union(const PolygonSet& area, double tolerance = DefaultPolygonTolerance);
std::optional<Rings> Union(const PolygonSet& a, const PolygonSet& b,
                           double tolerance = DefaultPolygonTolerance);
std::optional<Rings> Intersection(const PolygonSet& a, const PolygonSet& b,
                                  double tolerance = DefaultPolygonTolerance);
// What of `a` lies outside `b`.
std::optional<Rings> Difference(const PolygonSet& a, const PolygonSet& b,
                                double tolerance = DefaultPolygonTolerance);

// Which pieces of open paths ClipPaths keeps.
enum class KeepPieces { Inside, Outside };

// The pieces of open paths inside (or outside) an area, each piece in its path's direction.
std::optional<std::vector<Polyline>> ClipPaths(const std::vector<Polyline>& paths,
                                               const PolygonSet& area, KeepPieces keep,
                                               double tolerance = DefaultPolygonTolerance);

enum class CornerStyle { Round, Miter };

struct OffsetCorners {
  CornerStyle style = CornerStyle::Round;
  // Mitred corners further from their original corner than this many times the distance
  // are squared off; Clipper takes no limit below 2.
  double miterLimit = 4.0;
};

// The area grown by `distance` cm (shrunk when negative); round corners follow arcs to
// within the tolerance.
std::optional<Rings> Offset(const PolygonSet& area, double distance, OffsetCorners corners,
                            double tolerance = DefaultPolygonTolerance);

// Areas each given as this layer returns them (outer rings counter-clockwise, holes
// clockwise, no point enclosed twice within one area), such as the areas of several shapes:
// their union is taken by neighbourhoods, so that thousands of shapes over a whole design
// unite about as fast as they would one by one.

// The union of the areas grown by `distance` cm (shrunk when negative), as pieces (see
// Pieces).
std::optional<std::vector<Rings>> OffsetAreas(std::span<const Rings> areas, double distance,
                                              OffsetCorners corners,
                                              double tolerance = DefaultPolygonTolerance);

// The connected pieces of the areas' union (see Pieces).
std::optional<std::vector<Rings>> PiecesOfAreas(std::span<const Rings> areas,
                                                double tolerance = DefaultPolygonTolerance);

// The area within `distance` (above 0) of open paths: round corners give round ends,
// mitred corners square ones reaching past each end by the distance.
std::optional<Rings> OffsetPaths(const std::vector<Polyline>& paths, double distance,
                                 OffsetCorners corners, double tolerance = DefaultPolygonTolerance);

// The connected pieces of an area, each its outer ring followed by its holes; an island in a
// hole is a piece of its own.
std::optional<std::vector<Rings>> Pieces(const PolygonSet& area,
                                         double tolerance = DefaultPolygonTolerance);

// Shoelace area in cm²: positive for a counter-clockwise ring.
double SignedArea(const Ring& ring);

}  // namespace kerf::model
