// Boxes and closedness of collected cutting paths; see cut_paths.h.
#include "output/cut_paths.h"

#include <algorithm>
#include <cmath>

namespace kerf::output {

model::FRect PathBounds(const model::CPointArray& points) {
  model::FRect box;
  for (const model::FPoint& p : points) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

model::FRect PathsBounds(const PathList& paths) {
  model::FRect box;
  for (const CutPath& path : paths) {
    const model::FRect b = PathBounds(path.points);
    box.minX = std::min(box.minX, b.minX);
    box.minY = std::min(box.minY, b.minY);
    box.maxX = std::max(box.maxX, b.maxX);
    box.maxY = std::max(box.maxY, b.maxY);
  }
  return box;
}

bool IsClosed(const model::CPointArray& points) {
  if (points.size() < 3) return false;
  const model::FPoint& a = points.front();
  const model::FPoint& b = points.back();
  return std::fabs(a.x - b.x) <= 0.01f && std::fabs(a.y - b.y) <= 0.01f;
}

}  // namespace kerf::output
