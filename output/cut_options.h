// The job's sign-making options: weed box and weed lines, overcut, mirror, panels, the
// inside-out order and the cutter's speed and force. All are off by default, and a job
// with all of them off is exactly the job without them.
#pragma once

#include <optional>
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
  float speed = 0.0f;  // cm/s after the job's header ("VS"); 0: the cutter's own
  float force = 0.0f;  // grams after the job's header ("FS"); 0: the cutter's own

  bool AnyOn() const {
    return weedBox || weedLines || overcut > 0.0f || mirror || panels.width > 0.0f ||
           order != CutOrder::AsDrawn || speed > 0.0f || force > 0.0f;
  }
};

// Checked ranges of the options, in the units the user types (mm); empty when valid,
// else the message to show.
std::string CheckCutOptions(const CutOptions& options);

// What the options make of a design's paths for panel `panel` (0 without panels):
// mirrored about `designBox`, overcut, the weed lines and then the weed box added
// around what is cut (the paths, not every element of the design), ordered, and cut to
// the panel.
PathList ApplyCutOptions(PathList paths, const model::FRect& designBox, const CutOptions& options,
                         int panel);

// How far the paths must move so that the weed box around what is cut lies within `page`
// (the clip rectangle): (0, 0) when it does already or no weed box is cut (nor with
// panels, each of which starts where the design does); nullopt when the box is larger
// than the page and cannot lie on it at all.
std::optional<model::FPoint> WeedBoxShift(const PathList& paths, const model::FRect& designBox,
                                          const CutOptions& options, const model::FRect& page);

// Moves the paths and the box by `shift`.
void ShiftPaths(PathList& paths, model::FRect& designBox, model::FPoint shift);

// The number of jobs the options make of a design with that box.
int JobCount(const model::FRect& designBox, const CutOptions& options);

}  // namespace kerf::output
