// Weed box and weed lines; see weeding.h.
#include "output/weeding.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/rect_ops.h"

namespace kerf::output {

namespace {

// Gaps narrower than this leave no strip worth weeding and a blade cannot place a
// cut between the parts reliably.
constexpr float MinGap = 0.05f;

using Span = std::pair<float, float>;  // from, to along one axis

// The middles of the gaps wider than MinGap between the spans, in increasing order.
std::vector<float> GapMiddles(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end());
  std::vector<float> middles;
  bool started = false;
  float reach = 0.0f;  // the furthest coordinate that the spans so far reach
  for (const auto& [from, to] : spans) {
    if (started && from - reach > MinGap) middles.push_back((from + reach) * 0.5f);
    reach = started ? std::max(reach, to) : to;
    started = true;
  }
  return middles;
}

}  // namespace

CutPath WeedBox(const model::FRect& design, float margin) {
  const model::FRect b = model::Grown(design, margin);
  return CutPath{
      {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}, {b.minX, b.minY}},
      0,
      true};
}

PathList WeedLines(const PathList& paths, const model::FRect& box) {
  std::vector<model::FRect> parts;
  parts.reserve(paths.size());
  for (const CutPath& path : paths) {
    if (!path.points.empty()) parts.push_back(PathBounds(path.points));
  }
  std::vector<Span> ySpans;
  ySpans.reserve(parts.size());
  for (const model::FRect& b : parts) ySpans.emplace_back(b.minY, b.maxY);
  const std::vector<float> rowCuts = GapMiddles(std::move(ySpans));

  PathList lines;
  for (float y : rowCuts) lines.push_back(CutPath{{{box.minX, y}, {box.maxX, y}}, 0, true});
  // Row r lies between row cut r - 1 and row cut r; every part lies wholly in one row.
  for (std::size_t row = 0; row <= rowCuts.size(); ++row) {
    const float low = row == 0 ? box.minY : rowCuts[row - 1];
    const float high = row == rowCuts.size() ? box.maxY : rowCuts[row];
    std::vector<Span> xSpans;
    for (const model::FRect& b : parts) {
      const bool above = row == 0 || b.minY > low;
      const bool below = row == rowCuts.size() || b.maxY < high;
      if (above && below) xSpans.emplace_back(b.minX, b.maxX);
    }
    for (float x : GapMiddles(std::move(xSpans))) {
      lines.push_back(CutPath{{{x, low}, {x, high}}, 0, true});
    }
  }
  return lines;
}

}  // namespace kerf::output
