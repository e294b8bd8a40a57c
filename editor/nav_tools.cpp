// Pan and zoom window tools; see nav_tools.h.
#include "editor/nav_tools.h"

#include "editor/action_view.h"

namespace kerf::editor {

void CPanTool::OnLButtonDown(int, QPoint point) {
  dragging_ = true;
  last_ = point;
  before_ = view_->CurrentViewState();
}

void CPanTool::OnMouseMove(int flags, QPoint point) {
  if (!dragging_ || !(flags & (FlagLButton | FlagMButton))) return;
  const QPoint delta = point - last_;
  if (delta.isNull()) return;
  // The picture follows the hand: the visible area moves against the drag.
  view_->ScrollByPixels(Qt::Horizontal, -delta.x());
  view_->ScrollByPixels(Qt::Vertical, -delta.y());
  last_ = point;
}

void CPanTool::OnLButtonUp(int, QPoint) {
  if (!dragging_) return;
  dragging_ = false;
  view_->RecordMove("Pan", before_, view_->Mapping().Visible());
}

void CPanTool::OnRButtonDown(int, QPoint) {
  Reset();
}

bool CPanTool::OnSetCursor() {
  view_->setCursor(Qt::SizeAllCursor);
  return true;
}

void CPanTool::Reset() {
  dragging_ = false;
  CTool::Reset();
  view_->RetireTool(this);
}

void CZoomWindowTool::OnLButtonDown(int, QPoint point) {
  if (!inProgress_) {
    inProgress_ = true;
    first_ = point;
    view_->SetRubberRect(QRect(first_, point));
    return;
  }
  inProgress_ = false;
  view_->SetRubberRect(QRect());
  view_->ZoomWindow(QRect(first_, point));
}

void CZoomWindowTool::OnMouseMove(int, QPoint point) {
  if (inProgress_) view_->SetRubberRect(QRect(first_, point));
}

void CZoomWindowTool::OnRButtonDown(int, QPoint) {
  if (inProgress_) {
    inProgress_ = false;
    view_->SetRubberRect(QRect());
    return;
  }
  Reset();
}

bool CZoomWindowTool::OnSetCursor() {
  view_->setCursor(Qt::CrossCursor);
  return true;
}

void CZoomWindowTool::Reset() {
  if (inProgress_) view_->SetRubberRect(QRect());
  inProgress_ = false;
  CTool::Reset();
  view_->RetireTool(this);
}

}  // namespace kerf::editor
