// Contour: the offset outline of the selected shapes (outline lettering, a shadow, a cut
// line around a printed sticker), overlapping results welded into one. One undo step.
#pragma once

#include <span>
#include <vector>

#include "document/cut_doc.h"
#include "document/shape_problem.h"
#include "model/polygon_ops.h"

namespace kerf::document {

struct ContourOptions {
  double distance = 0.2;  // cm, above 0
  bool inward = false;
  model::OffsetCorners corners;
  bool keepOriginal = true;
};

struct ContourReport {
  ShapeProblem problem = ShapeProblem::None;
  int problemId = -1;      // the element at fault, when one is
  int shapes = 0;          // elements the contour was taken of
  int outlines = 0;        // the elements added
  int openLeft = 0;        // inward: open paths, which have no inside, left out
  std::vector<int> added;  // ids of the outlines, for the caller to select
  bool Changed() const { return problem == ShapeProblem::None && outlines > 0; }
};

// The largest contour distance taken, in cm; beyond it a contour is no longer a contour.
inline constexpr double MaxContourDistance = 100.0;

// Adds the contour of the elements with these ids (document order; unknown ids skipped)
// with the line setting and layer of the first of them; without keepOriginal the elements
// go. Outward, open paths get an outline of their own (round or squared ends); inward
// they are left out. Nothing changes when a shape crosses itself, encloses nothing or lies
// out of range, when the distance is not above 0 and at most MaxContourDistance, when
// nothing is there to contour, or when an inward contour leaves nothing.
ContourReport Contour(CCutDoc& doc, std::span<const int> ids, const ContourOptions& options,
                      double tolerance = model::DefaultPolygonTolerance);

}  // namespace kerf::document
