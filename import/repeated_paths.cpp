// Repeated cuts; see repeated_paths.h. Boxes are compared first, so only elements lying
// on each other have their paths computed.
#include "import/repeated_paths.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/path_sink.h"

namespace kerf::import {
namespace {

using Paths = std::vector<std::vector<model::FPoint>>;

// Copies paths of two or more points into the caller's vector, which it holds by reference and
// which must outlive it.
class CollectingSink : public model::CPathSink {
 public:
  explicit CollectingSink(Paths& paths) : paths_(paths) {}
  void CutPath(std::span<const model::FPoint> points, std::int32_t) override {
    if (points.size() >= 2) paths_.emplace_back(points.begin(), points.end());
  }

 private:
  Paths& paths_;
};

Paths CutsOf(const model::CElement& element) {
  Paths paths;
  CollectingSink sink(paths);
  element.CutPaths(sink);
  return paths;
}

// Each axis is tested alone: a point 0.00009 cm off in both x and y matches, though it lies about
// 0.00013 away.
bool Near(model::FPoint a, model::FPoint b) {
  return std::abs(a.x - b.x) <= SameCutTolerance && std::abs(a.y - b.y) <= SameCutTolerance;
}

bool NearBoxes(const model::FRect& a, const model::FRect& b) {
  return Near({a.minX, a.minY}, {b.minX, b.minY}) && Near({a.maxX, a.maxY}, {b.maxX, b.maxY});
}

// `repeat` cuts what `kept` cuts: point for point, or without `kept`'s closing point.
bool SamePath(const std::vector<model::FPoint>& kept, const std::vector<model::FPoint>& repeat) {
  const std::size_t n = repeat.size();
  // A kept square of 5 points, the last back on the first, matches a repeat of 4. The loop then
  // stops at 4, leaving the closing point out. The reverse case, 4 kept and 5 repeated, does not
  // match.
  if (kept.size() != n && !(kept.size() == n + 1 && Near(kept.back(), kept.front()))) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!Near(kept[i], repeat[i])) return false;
  }
  return true;
}

bool SameCuts(const Paths& kept, const Paths& repeat) {
  // Elements without cuts never count as repeats. Paths must also come in the same order.
  if (kept.size() != repeat.size() || kept.empty()) return false;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!SamePath(kept[i], repeat[i])) return false;
  }
  return true;
}

}  // namespace

// For A, A, A, B both later A's are compared with the first, then B takes its place. The element
// at `first` has no predecessor here and always stays.
int RemoveRepeatedCuts(document::CPattern& pattern, int first) {
  std::vector<int> repeats;
  const model::CElement* previous = nullptr;
  Paths previousCuts;
  bool previousCutsKnown = false;
  for (int i = std::max(first, 0); i < pattern.Count(); ++i) {
    const model::CElement* element = pattern.GetAt(i);
    if (previous != nullptr && NearBoxes(previous->bounds, element->bounds)) {
      if (!previousCutsKnown) previousCuts = CutsOf(*previous);
      previousCutsKnown = true;
      if (SameCuts(previousCuts, CutsOf(*element))) {
        repeats.push_back(i);
        continue;  // the kept element stays the one to compare with
      }
    }
    previous = element;
    previousCutsKnown = false;
  }
  // Removal waits until the loop is done, so the collected indices still fit the pattern.
  if (!repeats.empty()) pattern.RemoveAt(repeats);
  return static_cast<int>(repeats.size());
}

}  // namespace kerf::import
