// What the cutter needs to know of the shape classes: the computed path of a curve,
// circle, arc or ellipse, the rounded rectangle's corner radius and a block's members.
// Kept apart so that the job itself only speaks to the element base.
#pragma once

#include <memory>
#include <span>

#include "model/element.h"
#include "model/geometry_types.h"

namespace kerf::output {

// Replaces `out` by the path of a type 6 ... 9 element; false for any other element.
bool ShapePath(const model::CElement& element, model::CPointArray& out);

// The corner radius of a rounded rectangle (type 5).
float RoundRectRadius(const model::CElement& element);

// The members of a block (type 12) in order; empty for any other element.
std::span<const std::unique_ptr<model::CElement>> BlockMembers(const model::CElement& element);

}  // namespace kerf::output
