// Shared drawing of stroke shapes; see element_draw.h.
#include "model/element_draw.h"

#include "model/draw_routines.h"
#include "model/rect_ops.h"

namespace kerf::model {

// Draws a stroke in a fixed order: choose the pen, draw the lines, restore the previous pen, then
// mark the nodes. Both DrawStroke overloads check for something drawable first and then share
// StrokeWith, differing only in the lines they pass in. Selection changes the pen's style but not
// its width or colour.
Pen StrokePen(const CElement& element, const CDrawContext& context, std::uint32_t colorOverride) {
  const std::uint32_t color = colorOverride != NoColorOverride ? colorOverride : element.color;
  const int style = element.selected ? static_cast<int>(PenDot) : element.lineType;
  return Pen{style, PenWidth(context, element.width), color};
}

namespace {

// Pen in, lines, pen back, then the node marks of a selected element.
template <typename DrawLines>
void StrokeWith(const CElement& element, CDrawContext& context, std::uint32_t colorOverride,
                DrawLines drawLines) {
  const Pen previous = context.GetPen();
  context.SetPen(StrokePen(element, context, colorOverride));
  drawLines();
  context.SetPen(previous);

  // Marks come after the lines so that they lie on top.
  if (element.selected && element.nodeMode == 1) {
    CNodeArray nodes;
    element.GetNodes(nodes);
    for (const NodeRecord& node : nodes) DrawNodeMark(context, {node.x, node.y}, 4);
  }
}

}  // namespace

void DrawStroke(const CElement& element, CDrawContext& context, std::uint32_t colorOverride,
                std::span<const CPointArray> pieces) {
  bool any = false;
  // One piece with two points is enough: sizes 1, 0 and 3 draw the third piece, while sizes 1 and
  // 1 leave even the node marks out.
  for (const CPointArray& piece : pieces) any = any || piece.size() >= 2;
  if (!any) return;
  StrokeWith(element, context, colorOverride, [&] {
    for (const CPointArray& piece : pieces) DrawPolyline(context, piece);
  });
}

void DrawStroke(const CElement& element, CDrawContext& context, std::uint32_t colorOverride,
                std::span<const FPoint> path) {
  // DrawPolyline has the same check, but it would not stop the node marks.
  if (path.size() < 2) return;
  StrokeWith(element, context, colorOverride, [&] { DrawPolyline(context, path); });
}

}  // namespace kerf::model
