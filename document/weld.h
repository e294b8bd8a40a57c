// Weld: closed shapes whose areas overlap become the outline of their union, so that
// overlapping letters cut as one piece with no cuts inside the overlaps. One undo step.
#pragma once

#include <span>
#include <vector>

#include "document/cut_doc.h"
#include "document/shape_problem.h"
#include "model/polygon_ops.h"

namespace kerf::document {

struct WeldReport {
  ShapeProblem problem = ShapeProblem::None;
  int problemId = -1;      // the element at fault, when one is
  int welded = 0;          // closed shapes that became outlines
  int outlines = 0;        // the elements they became
  int openLeft = 0;        // elements left as they are because they do not close
  std::vector<int> added;  // ids of the outlines, for the caller to select
  bool Changed() const { return problem == ShapeProblem::None && welded > 0; }
};

// Welds the elements with these ids (in document order; ids not in the document are
// skipped). Shapes that overlap nothing and need no welding of their own (anything but
// lettering and groups) stay as they are, as does a shape lying wholly inside a larger one:
// it is a hole or an inlay the design cuts on purpose. Each welded piece takes the line
// setting and layer of the first of its shapes. Nothing changes
// when a shape crosses itself, encloses nothing or lies out of range, when none of the
// elements is a closed shape, or when nothing overlaps.
WeldReport Weld(CCutDoc& doc, std::span<const int> ids,
                double tolerance = model::DefaultPolygonTolerance);

}  // namespace kerf::document
