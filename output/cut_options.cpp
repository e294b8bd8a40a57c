// The options' pipeline over a design's paths; see cut_options.h.
#include "output/cut_options.h"

#include "model/rect_ops.h"
#include "output/mirror.h"
#include "output/overcut.h"
#include "output/travel_order.h"
#include "output/weeding.h"

namespace kerf::output {

namespace {

// The box the panels split: the design's, grown to the weed box when one is cut.
model::FRect PanelBox(const model::FRect& designBox, const CutOptions& options) {
  return options.weedBox ? model::Grown(designBox, options.weedMargin) : designBox;
}

// The box of what is cut, where the mirror puts it.
model::FRect CutBox(const PathList& paths, const model::FRect& designBox, bool mirror) {
  model::FRect box = PathsBounds(paths);
  if (!mirror || model::IsEmpty(box)) return box;
  const float sum = designBox.minX + designBox.maxX;
  return {sum - box.maxX, box.minY, sum - box.minX, box.maxY};
}

// The move along one axis that brings [low, high] into [pageLow, pageHigh], a little
// further than the edge: the moved edge is computed again in float and must not fall a
// rounding step outside, where the clip would drop the whole side of the box.
float AxisShift(float low, float high, float pageLow, float pageHigh) {
  constexpr float Inward = 0.0005f;  // cm, a fifth of a plotter unit
  if (low < pageLow) return pageLow - low + Inward;
  if (high > pageHigh) return pageHigh - high - Inward;
  return 0.0f;
}

}  // namespace

std::optional<model::FPoint> WeedBoxShift(const PathList& paths, const model::FRect& designBox,
                                          const CutOptions& options, const model::FRect& page) {
  if (!options.weedBox || options.panels.width > 0.0f || model::IsEmpty(page)) {
    return model::FPoint{0.0f, 0.0f};
  }
  const model::FRect cut = CutBox(paths, designBox, options.mirror);
  if (model::IsEmpty(cut)) return model::FPoint{0.0f, 0.0f};
  const model::FRect box = model::Grown(cut, options.weedMargin);
  if (model::Width(box) > model::Width(page) || model::Height(box) > model::Height(page)) {
    return std::nullopt;
  }
  return model::FPoint{AxisShift(box.minX, box.maxX, page.minX, page.maxX),
                       AxisShift(box.minY, box.maxY, page.minY, page.maxY)};
}

void ShiftPaths(PathList& paths, model::FRect& designBox, model::FPoint shift) {
  if (shift.x == 0.0f && shift.y == 0.0f) return;
  for (CutPath& path : paths) {
    for (model::FPoint& p : path.points) p = {p.x + shift.x, p.y + shift.y};
  }
  designBox = {designBox.minX + shift.x, designBox.minY + shift.y, designBox.maxX + shift.x,
               designBox.maxY + shift.y};
}

std::string CheckCutOptions(const CutOptions& options) {
  if (options.weedMargin < 0.0f || options.weedMargin > 10.0f) {
    return "Weed box margin must be between 0 and 100 mm";
  }
  if (options.overcut < 0.0f || options.overcut > 0.2f) {
    return "Overcut must be between 0 and 2 mm";
  }
  if (options.panels.width != 0.0f &&
      !(options.panels.width >= 1.0f && options.panels.width <= 1000.0f)) {
    return "Panel width must be 0 (no panels) or between 10 and 10000 mm";
  }
  if (options.speed != 0.0f && !(options.speed >= 1.0f && options.speed <= 100.0f)) {
    return "Cutting speed must be 0 (the cutter's own) or between 1 and 100 cm/s";
  }
  if (options.force != 0.0f && !(options.force >= 1.0f && options.force <= 1000.0f)) {
    return "Cutting force must be 0 (the cutter's own) or between 1 and 1000 g";
  }
  if (options.panels.overlap < 0.0f ||
      (options.panels.width > 0.0f && options.panels.overlap * 2.0f > options.panels.width)) {
    return "Panel overlap must be at most half the panel width";
  }
  return {};
}

PathList ApplyCutOptions(PathList paths, const model::FRect& designBox, const CutOptions& options,
                         int panel) {
  if (options.mirror) MirrorPaths(paths, designBox);
  // The weeding aids go around what is cut: with Scope = Selected that is not the design.
  const model::FRect cut = PathsBounds(paths);
  AddOvercut(paths, options.overcut);
  if (options.weedLines && !model::IsEmpty(cut)) {
    const model::FRect weedArea = options.weedBox ? model::Grown(cut, options.weedMargin) : cut;
    PathList lines = WeedLines(paths, weedArea);
    paths.insert(paths.end(), lines.begin(), lines.end());
  }
  if (options.weedBox && !model::IsEmpty(cut)) paths.push_back(WeedBox(cut, options.weedMargin));
  const model::FRect box = PanelBox(designBox, options);
  if (options.order == CutOrder::InsideOut) OrderInsideOut(paths);
  if (options.panels.width > 0.0f) return PanelPaths(paths, box, options.panels, panel);
  return paths;
}

int JobCount(const model::FRect& designBox, const CutOptions& options) {
  return PanelCount(PanelBox(designBox, options), options.panels);
}

}  // namespace kerf::output
