// The drag knife's blade tip as it really travels: the tip trails the knife's axis at the
// knife offset and is dragged after it, so sharp corners round off unless the commanded
// path overshoots and swings round them. Shown over the plot preview to judge an offset.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "model/element.h"
#include "model/geometry_types.h"

namespace kerf::output {

// The path of the blade tip when the axis follows `axisPath` with a blade trailing at
// `offset` (cm). Each stroke starts with the blade already turned along its first move, as
// the cutter lowers it after the swivel of the move before. The axis path is followed in
// steps of a small part of the offset, so the tip's drag curve is smooth to well under a
// hundredth of the offset. An offset of 0 (or less) gives the axis path itself.
model::CPointArray SimulateBladeTip(std::span<const model::FPoint> axisPath, float offset);

// The tip paths of every cutting path the elements hand out, in their order (a preview's
// imported job gives one per pen-down stroke).
std::vector<model::CPointArray> BladeTipPaths(
    std::span<const std::unique_ptr<model::CElement>> elements, float offset);

}  // namespace kerf::output
