// The job's sign-making options: weed box and weed lines, overcut, mirror, panels and
// the inside-out order. All are off by default, and a job with all of them off is
// exactly the job without them.
#pragma once

#include <string>

#include "output/cut_paths.h"
#include "output/panels.h"

namespace kerf::output {

enum class CutOrder { AsDrawn, InsideOut };

struct CutOptions {
  bool weedBox = false;
  float weedMargin = 0.5f;  // cm
  bool weedLines = false;
  float overcut = 0.0f;  // cm, 0 to 0.2
  bool mirror = false;
  PanelLayout panels;  // width 0: one job, no panels
  CutOrder order = CutOrder::AsDrawn;

  bool AnyOn() const {
    return weedBox || weedLines || overcut > 0.0f || mirror || panels.width > 0.0f ||
           order != CutOrder::AsDrawn;
  }
};

// Checked ranges of the options, in the units the user types (mm); empty when valid,
// else the message to show.
std::string CheckCutOptions(const CutOptions& options);

// What the options make of a design's paths for panel `panel` (0 without panels):
// mirrored about `designBox`, overcut, the weed lines and then the weed box added
// around the design, ordered, and cut to the panel.
PathList ApplyCutOptions(PathList paths, const model::FRect& designBox, const CutOptions& options,
                         int panel);

// The number of jobs the options make of a design with that box.
int JobCount(const model::FRect& designBox, const CutOptions& options);

}  // namespace kerf::output
