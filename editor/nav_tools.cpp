// Pan and zoom window tools; see nav_tools.h.
#include "editor/nav_tools.h"

#include <QPainter>

#include "editor/action_view.h"
#include "editor/qt_draw_context.h"

namespace kerf::editor {

// Holds two mouse tools that move the visible area, and the rectangle helper the zoom tool uses.
// The pan tool scrolls on each move and records the whole drag once at its end; the zoom tool
// keeps a first corner between two clicks and draws a band meanwhile. Both work as small state
// machines on state_, so events that don't fit the state do nothing.
QRect SpannedRect(QPoint a, QPoint b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

ToolResult CPanTool::OnLButtonDown(const ToolEvent& event) {
  state_ = State::Dragging;
  last_ = event.device;
  // Kept from the press, so that the record spans the whole drag and not just its last move.
  before_ = view_->CurrentViewState();
  return ToolResult::Continue;
}

ToolResult CPanTool::OnMouseMove(const ToolEvent& event) {
  if (state_ != State::Dragging || !(event.buttons & (Qt::LeftButton | Qt::MiddleButton)))
    return ToolResult::Continue;
  const QPoint delta = event.device - last_;
  if (delta.isNull()) return ToolResult::Continue;
  // The picture follows the hand: the visible area moves against the drag.
  view_->ScrollByPixels(Qt::Horizontal, -delta.x());
  view_->ScrollByPixels(Qt::Vertical, -delta.y());
  // Each move scrolls only the new distance: from x 100 to 104 to 110 the view scrolls by -4, then
  // -6.
  last_ = event.device;
  return ToolResult::Continue;
}

ToolResult CPanTool::OnLButtonUp(const ToolEvent&) {
  // A release with no drag under way, such as after Cancel, must not add a record.
  if (state_ != State::Dragging) return ToolResult::Continue;
  state_ = State::Idle;
  view_->RecordMove("Pan", before_, view_->Mapping().Visible());
  return ToolResult::Continue;
}

ToolResult CPanTool::OnRButtonDown(const ToolEvent&) {
  Cancel();
  return ToolResult::Finished;
}

void CPanTool::Cancel() {
  // A drag cut short keeps what it showed, as one record, so View Last can step back.
  if (state_ == State::Dragging) view_->RecordMove("Pan", before_, view_->Mapping().Visible());
  state_ = State::Idle;
}

ToolResult CZoomWindowTool::OnLButtonDown(const ToolEvent& event) {
  if (state_ == State::Idle) {
    state_ = State::Spanning;
    first_ = current_ = event.device;
    return ToolResult::Continue;
  }
  // Idle before the zoom, so that a paint it causes draws no band. The tool stays active for
  // another window.
  state_ = State::Idle;
  view_->ZoomWindow(first_, event.device);
  return ToolResult::Continue;
}

ToolResult CZoomWindowTool::OnMouseMove(const ToolEvent& event) {
  if (state_ == State::Spanning) current_ = event.device;
  return ToolResult::Continue;
}

ToolResult CZoomWindowTool::OnRButtonDown(const ToolEvent&) {
  if (state_ == State::Spanning) {
    // The first right click only drops the pending corner; the next one ends the tool.
    state_ = State::Idle;
    return ToolResult::Continue;
  }
  return ToolResult::Finished;
}

QRect CZoomWindowTool::OverlayBounds() const {
  return state_ == State::Spanning ? SpannedRect(first_, current_) : QRect();
}

void CZoomWindowTool::DrawOverlay(QtDrawContext& context) const {
  QPainter* painter = context.Painter();
  if (!painter || state_ != State::Spanning) return;
  painter->setPen(QPen(Qt::black, 1));
  painter->setBrush(Qt::NoBrush);
  // Through pixel centres, so that the one-pixel outline covers exactly the corners' pixels.
  const QRect r = SpannedRect(first_, current_);
  // Corners at 10 and 14 give a rectangle from 10 to 15; the line then runs from 10.5 to 14.5 and
  // fills pixels 10 to 14.
  painter->drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace kerf::editor
