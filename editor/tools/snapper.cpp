// Grid snap and hot points of the drawing tools; see snapper.h.
#include "editor/tools/snapper.h"

#include <QPainter>
#include <cmath>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/pattern.h"
#include "editor/action_view.h"
#include "model/element.h"
#include "model/tool_geometry.h"

namespace kerf::editor {

namespace {

bool MayHoldNode(const model::CElement& element, model::FPoint p, float tolerance) {
  if (!element.NodesInsideBounds()) return true;
  const model::FRect& b = element.bounds;
  // Rounding of stored bounds: a little slack keeps a node on the edge.
  const float slack = tolerance + 1e-4f;
  return p.x >= b.minX - slack && p.x <= b.maxX + slack && p.y >= b.minY - slack &&
         p.y <= b.maxY + slack;
}

}  // namespace

bool CSnapper::GridSnapOn() const {
  return view_->Attribute().snapGrid != 0;
}

std::optional<model::FPoint> CSnapper::FindCandidate(model::FPoint world, float tolerance) const {
  const document::CPattern& pattern = view_->Document().Pattern();
  // The last element with a node in the square wins: search from the end.
  for (int i = pattern.Count() - 1; i >= 0; --i) {
    const model::CElement& element = *pattern.GetAt(i);
    if (!MayHoldNode(element, world, tolerance)) continue;
    if (auto node = model::NodeAt(element, world, tolerance)) return node;
  }
  if (ownPreview_) return model::NodeAt(*ownPreview_, world, tolerance);
  return std::nullopt;
}

void CSnapper::Update(const ToolEvent& event) {
  if (GridSnapOn() || !view_->Mapping().IsValid()) {
    hot_.reset();
    return;
  }
  const float tolerance = static_cast<float>(view_->Mapping().PixelsToWorld(HotPointPixels));
  if (hot_) {
    if (std::abs(hot_->x - event.world.x) > tolerance ||
        std::abs(hot_->y - event.world.y) > tolerance)
      hot_.reset();
    return;
  }
  hot_ = FindCandidate(event.world, tolerance);
}

model::FPoint CSnapper::Acquire(const ToolEvent& event) const {
  if (GridSnapOn()) return event.snapped;
  if (hot_) return *hot_;
  return event.world;
}

QRect CSnapper::MarkerBounds() const {
  if (!hot_) return {};
  const QPoint centre = view_->Mapping().WorldToDevice(*hot_);
  const int half = HotPointPixels / 2;
  return QRect(centre - QPoint(half, half), centre + QPoint(half, half));
}

void CSnapper::DrawMarker(QtDrawContext& context) const {
  QPainter* painter = context.Painter();
  if (!painter || !hot_) return;
  // Yellow as the marker always was; the overlay inverts, so it shows on any picture.
  painter->setPen(QPen(QColor(0xFF, 0xFF, 0x00), 1));
  painter->setBrush(Qt::NoBrush);
  const QRectF outer = QRectF(MarkerBounds()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter->drawRect(outer);
  painter->drawRect(outer.adjusted(1, 1, -1, -1));
}

}  // namespace kerf::editor
