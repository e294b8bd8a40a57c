// Weeding aids: a box around the cut design and straight weed lines from the box
// inward between separated parts, so the waste vinyl tears off in strips. Neither ever
// crosses a design path.
#pragma once

#include "output/cut_paths.h"

namespace kerf::output {

// The closed rectangle around `design` grown by `margin` cm on every side.
CutPath WeedBox(const model::FRect& design, float margin);

// Vertical cuts from the box's bottom edge to its top edge, one in the middle of every
// gap between the parts of `paths` as seen along x. A gap is a band of x that no path's
// box reaches, so a line there cannot cross any path.
PathList WeedLines(const PathList& paths, const model::FRect& box);

}  // namespace kerf::output
