// Boxes and closedness of collected cutting paths; see cut_paths.h.
#include "output/cut_paths.h"

#include "model/geometry.h"
#include "model/rect_ops.h"

namespace kerf::output {

model::FRect PathBounds(const model::CPointArray& points) {
  model::FRect box;
  for (const model::FPoint& p : points) model::Unite(box, {p.x, p.y, p.x, p.y});
  return box;
}

model::FRect PathsBounds(const PathList& paths) {
  model::FRect box;
  for (const CutPath& path : paths) model::Unite(box, PathBounds(path.points));
  return box;
}

// The knife offset's rule for a path that comes back to its start.
bool IsClosed(const model::CPointArray& points) {
  return points.size() >= 3 && model::Near(points.front(), points.back(), 0.01f);
}

}  // namespace kerf::output
