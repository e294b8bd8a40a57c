// A design's cutting paths collected in cutting order, as the job's options need them
// whole: weeding looks at every part, ordering and panels rearrange the list.
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry_types.h"

namespace kerf::output {

struct CutPath {
  model::CPointArray points;  // cm
  std::int32_t lineType = 0;
  bool weed = false;  // a weeding aid (weed box or line), not part of the design
};

using PathList = std::vector<CutPath>;

// The box of every point of every path; the empty box for no points.
model::FRect PathsBounds(const PathList& paths);
model::FRect PathBounds(const model::CPointArray& points);

// First and last point within 0.01 cm: the knife comes back to where it started.
bool IsClosed(const model::CPointArray& points);

}  // namespace kerf::output
