// Panels: a design wider than the material is cut in strips of the material's width
// that overlap by a chosen amount. Every path is clipped to each panel it reaches, so a
// path across a seam is cut in both panels up to the end of the overlap and nothing of
// a letter is lost; registration ticks at the overlap's middle line up the panels.
#pragma once

#include "output/cut_paths.h"

namespace kerf::output {

struct PanelLayout {
  float width = 0.0f;    // cm along x, the material's width
  float overlap = 0.0f;  // cm, shared by neighbouring panels
};

// How many panels `box` needs; 1 when it fits or the layout is unusable (no width, or
// an overlap not smaller than the width).
int PanelCount(const model::FRect& box, const PanelLayout& layout);

// x from which panel `index` starts within `box`.
float PanelStart(const model::FRect& box, const PanelLayout& layout, int index);

// The paths of panel `index`: clipped to its band of x, with its registration ticks,
// moved left by the band's distance from box.minX so that every panel starts where the
// design does.
PathList PanelPaths(const PathList& paths, const model::FRect& box, const PanelLayout& layout,
                    int index);

}  // namespace kerf::output
