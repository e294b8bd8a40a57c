// Weeding aids: a box around the cut design and straight weed lines from the box
// inward between separated parts, so the waste vinyl tears off in pieces. Neither ever
// crosses a design path.
#pragma once

#include "output/cut_paths.h"

namespace kerf::output {

// The closed rectangle around `design` grown by `margin` cm on every side.
CutPath WeedBox(const model::FRect& design, float margin);

// The weed lines of `paths` within `box`: a horizontal cut across the whole box in the
// middle of every gap between rows of parts (a band of y that no path's box reaches),
// then, row by row from the bottom, a vertical cut in the middle of every gap between
// the parts of the row as seen along x, from the cut below the row to the cut above it
// (or the box's edges). A sign of one row gets vertical cuts from edge to edge only. The
// waste inside a closed path that lies inside another (a border frame's inner outline) is
// split the same way among what lies within it, inside that path's box.
PathList WeedLines(const PathList& paths, const model::FRect& box);

}  // namespace kerf::output
