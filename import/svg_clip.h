// Clipping of imported shapes: what a clip path, a mask or a viewport leaves visible is what
// gets cut. A filled shape becomes the closed outline of its visible part; a shape that is
// only stroked becomes the visible pieces of its line, as the knife would otherwise cut
// lines no one sees.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/element.h"
#include "model/polygon_ops.h"

namespace kerf::import::svg {

// The area the elements' cut paths enclose, each path taken as a closed ring.
model::PolygonSet AreaOf(std::span<const std::unique_ptr<model::CElement>> elements,
                         model::FillRule rule);

// The part of `area` inside `clip`, simplified to the default tolerance; nullopt when the
// geometry is out of range.
std::optional<model::PolygonSet> Intersect(const model::PolygonSet& area,
                                           const model::PolygonSet& clip);

// Replaces `elements[from..]` by what of them lies inside `clip`: the outline of their filled
// area (under `rule`) when `filled`, else the pieces of their paths; each keeps its colour.
void ClipElements(std::vector<std::unique_ptr<model::CElement>>& elements, std::size_t from,
                  const model::PolygonSet& clip, bool filled, model::FillRule rule);

}  // namespace kerf::import::svg
