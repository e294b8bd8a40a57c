// Mirror for heat-transfer vinyl, which is cut from the back: the paths are flipped
// left to right about the design's box, so the box stays where it was on the page.
#pragma once

#include "output/cut_paths.h"

namespace kerf::output {

// x becomes box.minX + box.maxX - x; the cutting order and direction stay.
void MirrorPaths(PathList& paths, const model::FRect& box);

}  // namespace kerf::output
