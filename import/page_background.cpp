// The page background; see page_background.h.
#include "import/page_background.h"

#include <cmath>
#include <vector>

#include "model/path_sink.h"

namespace kerf::import {
namespace {

// Recognises a painted page by three tests, cheapest first: colour, size of the bounding box, then
// the shape of what would really be cut. For the last one the element plays its cut paths into a
// sink that records a verdict. Matches are collected by index and removed together.
constexpr std::uint32_t White = 0xFFFFFF;
constexpr double SizeTolerance = 0.1;  // cm

// Whether the element cuts one closed path of four axis-aligned sides.
class RectangleCheck : public model::CPathSink {
 public:
  void CutPath(std::span<const model::FPoint> points, std::int32_t) override {
    ++paths_;
    std::vector<model::FPoint> corners(points.begin(), points.end());
    // A closed rectangle may arrive as five points with the first repeated; dropping the repeat
    // leaves the four corners.
    if (corners.size() == 5 && corners.front() == corners.back()) corners.pop_back();
    if (corners.size() != 4) return;
    bool sides = true;
    for (std::size_t i = 0; i < 4; ++i) {
      const model::FPoint a = corners[i], b = corners[(i + 1) % 4];
      sides = sides && (std::abs(a.x - b.x) < 1e-4f || std::abs(a.y - b.y) < 1e-4f);
    }
    rectangle_ = sides;
  }
  // A path without four corners leaves the verdict as it was, so the count is what rules out extra
  // paths.
  bool Rectangle() const { return paths_ == 1 && rectangle_; }

 private:
  int paths_ = 0;
  bool rectangle_ = false;
};

bool IsBackground(const model::CElement& element, double widthCm, double heightCm) {
  if ((element.color & 0xFFFFFF) != White) return false;
  const model::FRect& box = element.bounds;
  if (std::abs(box.maxX - box.minX - widthCm) > SizeTolerance ||
      std::abs(box.maxY - box.minY - heightCm) > SizeTolerance)
    return false;
  RectangleCheck check;
  element.CutPaths(check);
  return check.Rectangle();
}

}  // namespace

int RemovePageBackground(document::CPattern& pattern, int first, double widthCm, double heightCm) {
  // Removing during the walk would shift the indices still to be visited.
  std::vector<int> found;
  for (int i = std::max(first, 0); i < pattern.Count(); ++i) {
    if (IsBackground(*pattern.GetAt(i), widthCm, heightCm)) found.push_back(i);
  }
  if (found.empty()) return 0;
  pattern.RemoveAt(found);
  pattern.RecalcBounds();
  return static_cast<int>(found.size());
}

}  // namespace kerf::import
