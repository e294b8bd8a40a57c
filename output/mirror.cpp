// Left-right mirror of cutting paths; see mirror.h.
#include "output/mirror.h"

namespace kerf::output {

void MirrorPaths(PathList& paths, const model::FRect& box) {
  const float sum = box.minX + box.maxX;
  for (CutPath& path : paths) {
    for (model::FPoint& p : path.points) p.x = sum - p.x;
  }
}

}  // namespace kerf::output
