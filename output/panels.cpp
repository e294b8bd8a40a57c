// Splitting a design into overlapping panels; see panels.h.
#include "output/panels.h"

#include <algorithm>
#include <cmath>

namespace kerf::output {

namespace {

// Ticks stand this far (cm) outside the design's box and are this long.
constexpr float TickGap = 0.5f;
constexpr float TickLength = 1.0f;

constexpr int MaxPanels = 10000;

bool Usable(const PanelLayout& layout) {
  return layout.width > 0.0f && layout.overlap >= 0.0f && layout.overlap < layout.width;
}

// The pieces of `path` inside lo <= x <= hi, each its own open path.
void ClipToBand(const CutPath& path, float lo, float hi, PathList& out) {
  CutPath piece{{}, path.lineType, path.weed};
  auto finish = [&] {
    if (piece.points.size() >= 2) out.push_back(piece);
    piece.points.clear();
  };
  for (std::size_t i = 1; i < path.points.size(); ++i) {
    model::FPoint a = path.points[i - 1];
    model::FPoint b = path.points[i];
    const float dx = b.x - a.x;
    float t0 = 0.0f, t1 = 1.0f;
    if (dx == 0.0f) {
      if (a.x < lo || a.x > hi) {
        finish();
        continue;
      }
    } else {
      float ta = (lo - a.x) / dx, tb = (hi - a.x) / dx;
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) {
        finish();
        continue;
      }
    }
    const model::FPoint from{a.x + dx * t0, a.y + (b.y - a.y) * t0};
    const model::FPoint to{a.x + dx * t1, a.y + (b.y - a.y) * t1};
    if (t0 > 0.0f || piece.points.empty()) {
      finish();
      piece.points.push_back(t0 > 0.0f ? from : a);
    }
    piece.points.push_back(t1 < 1.0f ? to : b);
    if (t1 < 1.0f) finish();
  }
  finish();
}

void AddTicks(float x, const model::FRect& box, PathList& out) {
  out.push_back(CutPath{{{x, box.maxY + TickGap}, {x, box.maxY + TickGap + TickLength}}, 0});
  out.push_back(CutPath{{{x, box.minY - TickGap}, {x, box.minY - TickGap - TickLength}}, 0});
}

}  // namespace

int PanelCount(const model::FRect& box, const PanelLayout& layout) {
  if (!Usable(layout)) return 1;
  const float span = box.maxX - box.minX;
  if (span <= layout.width) return 1;
  const double step = static_cast<double>(layout.width) - layout.overlap;
  const double more = std::ceil((static_cast<double>(span) - layout.width) / step);
  // A damaged or absurd box must not overflow the count; no roll makes that many panels.
  if (!(more < MaxPanels)) return MaxPanels;
  return 1 + static_cast<int>(more);
}

float PanelStart(const model::FRect& box, const PanelLayout& layout, int index) {
  return box.minX + static_cast<float>(index) * (layout.width - layout.overlap);
}

PathList PanelPaths(const PathList& paths, const model::FRect& box, const PanelLayout& layout,
                    int index) {
  const int count = PanelCount(box, layout);
  if (count == 1) return paths;
  const float lo = PanelStart(box, layout, index);
  const float hi = lo + layout.width;
  PathList out;
  for (const CutPath& path : paths) ClipToBand(path, lo, hi, out);
  // The middle of each overlap this panel shares with a neighbour.
  if (index > 0) AddTicks(lo + layout.overlap * 0.5f, box, out);
  if (index + 1 < count) AddTicks(hi - layout.overlap * 0.5f, box, out);
  const float shift = lo - box.minX;
  for (CutPath& path : out) {
    for (model::FPoint& p : path.points) p.x -= shift;
  }
  return out;
}

}  // namespace kerf::output
