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

}  // namespace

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
  if (options.panels.overlap < 0.0f ||
      (options.panels.width > 0.0f && options.panels.overlap * 2.0f > options.panels.width)) {
    return "Panel overlap must be at most half the panel width";
  }
  return {};
}

PathList ApplyCutOptions(PathList paths, const model::FRect& designBox, const CutOptions& options,
                         int panel) {
  if (options.mirror) MirrorPaths(paths, designBox);
  AddOvercut(paths, options.overcut);
  const model::FRect box = PanelBox(designBox, options);
  if (options.weedLines) {
    PathList lines = WeedLines(paths, box);
    paths.insert(paths.end(), lines.begin(), lines.end());
  }
  if (options.weedBox) paths.push_back(WeedBox(designBox, options.weedMargin));
  if (options.order == CutOrder::InsideOut) OrderInsideOut(paths);
  if (options.panels.width > 0.0f) return PanelPaths(paths, box, options.panels, panel);
  return paths;
}

int JobCount(const model::FRect& designBox, const CutOptions& options) {
  return PanelCount(PanelBox(designBox, options), options.panels);
}

}  // namespace kerf::output
