// Breaking a path into dashes for the Dash line type: a first dash, a gap, a number
// of second dashes each followed by a gap, again and again, measured along the path
// so that the rhythm runs on across its vertices.
#pragma once

#include <functional>
#include <span>

#include "model/geometry_types.h"

namespace kerf::output {

struct DashPattern {
  float firstDash = 0.25f;  // cm
  float secondDash = 0.25f;
  float gap = 0.25f;
  int secondDashCount = 1;
};

using SegmentSink = std::function<void(model::FPoint from, model::FPoint to)>;

// Where the segment first enters the area that can be cut (the clip rectangle): false
// when no part of it does, else `entry` is the start of its visible part.
using VisibleStart =
    std::function<bool(model::FPoint from, model::FPoint to, model::FPoint& entry)>;

// Hands every cut piece of the path, in order, to `cut`. A fresh rhythm starts with
// each call. A stretch longer than FastForwardLength that `visible` says cannot be cut
// is stepped over arithmetically instead of dash by dash, so that a damaged design
// with huge coordinates cannot keep the job busy for hours; real designs never reach it.
void CutDashes(std::span<const model::FPoint> path, const DashPattern& pattern,
               const SegmentSink& cut, const VisibleStart& visible = {});

inline constexpr double FastForwardLength = 10000.0;  // cm

}  // namespace kerf::output
