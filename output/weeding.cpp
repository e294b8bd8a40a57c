// Weed box and weed lines; see weeding.h.
#include "output/weeding.h"

#include <algorithm>
#include <utility>

#include "model/rect_ops.h"

namespace kerf::output {

CutPath WeedBox(const model::FRect& design, float margin) {
  const model::FRect b = model::Grown(design, margin);
  return CutPath{
      {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}, {b.minX, b.minY}},
      0,
      true};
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
