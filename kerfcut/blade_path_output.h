// The simulated blade-tip paths written where a script can look at them: as HPGL at the
// preview's 1000 units per inch, or as SVG in centimetres with the y axis turned down.
#pragma once

#include <ostream>
#include <span>

#include "model/geometry_types.h"

namespace kerf::cli {

void WriteTipPathsHpgl(std::span<const model::CPointArray> paths, std::ostream& out);
void WriteTipPathsSvg(std::span<const model::CPointArray> paths, std::ostream& out);

}  // namespace kerf::cli
