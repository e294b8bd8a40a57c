// Weed box and weed lines; see weeding.h.
#include "output/weeding.h"

#include <algorithm>
#include <utility>

namespace kerf::output {

CutPath WeedBox(const model::FRect& design, float margin) {
  const float x1 = design.minX - margin, y1 = design.minY - margin;
  const float x2 = design.maxX + margin, y2 = design.maxY + margin;
  return CutPath{{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}, 0, true};
}

PathList WeedLines(const PathList& paths, const model::FRect& box) {
  std::vector<std::pair<float, float>> spans;
  spans.reserve(paths.size());
  for (const CutPath& path : paths) {
    if (path.points.empty()) continue;
    const model::FRect b = PathBounds(path.points);
    spans.emplace_back(b.minX, b.maxX);
  }
  std::sort(spans.begin(), spans.end());
  PathList lines;
  // Gaps narrower than this leave no strip worth weeding and a blade cannot place a
  // cut between the parts reliably.
  constexpr float MinGap = 0.05f;
  bool started = false;
  float reach = 0.0f;  // the furthest x that the parts so far reach
  for (const auto& [from, to] : spans) {
    if (started && from - reach > MinGap) {
      const float x = (from + reach) * 0.5f;
      lines.push_back(CutPath{{{x, box.minY}, {x, box.maxY}}, 0, true});
    }
    reach = started ? std::max(reach, to) : to;
    started = true;
  }
  return lines;
}

}  // namespace kerf::output
