// The drawing and repainting pattern that all stroke shapes share: pick the pen from the
// element's attributes and selection, draw the path, mark the nodes of a selected element.
#pragma once

#include <cstdint>
#include <span>

#include "model/draw_context.h"
#include "model/element.h"

namespace kerf::model {

// The pen an element draws with: dotted when selected, else its line type; colour from
// the override unless that is NoColorOverride.
Pen StrokePen(const CElement& element, const CDrawContext& context, std::uint32_t colorOverride);

// Draws each piece as its own polyline with the element's pen, then (selected, nodeMode 1)
// a node mark at every node. Nothing at all when no piece has two points.
void DrawStroke(const CElement& element, CDrawContext& context, std::uint32_t colorOverride,
                std::span<const CPointArray> pieces);
void DrawStroke(const CElement& element, CDrawContext& context, std::uint32_t colorOverride,
                std::span<const FPoint> path);

}  // namespace kerf::model
