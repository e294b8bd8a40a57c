// The weeding check: parts of a cut design narrower than a minimum width (slivers, thin
// strokes, tiny counters and islands) are hard to weed and tear. Both kinds of vinyl are
// checked, what stays and what is pulled away: the pieces the closed cuts make, and the
// gaps between them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/element.h"
#include "model/polygon_ops.h"

namespace kerf::output {

// The smallest width a part may have, unless the user sets another: 1 mm.
inline constexpr double DefaultMinWeedWidth = 0.1;  // cm

struct ThinPart {
  model::Rings outline;  // the narrow region itself, for highlighting
  model::FRect bounds;
  double width = 0;  // cm: the widest circle that fits in it
  bool gap = false;  // a part of the vinyl between the cuts (a counter, a gap)
};

// The thin parts of the area the closed cuts bound (the pieces the knife cuts out, by the
// even-odd rule, as the vinyl falls apart), then of the gaps between them, each kind in
// reading order (top down, then left to right). `minWidth` in cm above 0; nothing when a
// coordinate is out of range.
std::optional<std::vector<ThinPart>> FindThinParts(const model::Rings& cuts, double minWidth);

// The closed cuts of the elements on the cut layer (open paths bound no part).
model::Rings ClosedCuts(std::span<const model::CElement* const> elements);

}  // namespace kerf::output
