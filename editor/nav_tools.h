// The navigation tools that stay active across events: the pan tool (left or middle drag
// moves the visible area, one "Pan" record per drag) and the zoom window tool (two clicks
// span the new visible area, shown as an inverted rectangle in between).
#pragma once

#include <QRect>

#include "editor/tool.h"
#include "editor/view_actions.h"

namespace kerf::editor {

class CPanTool : public CTool {
 public:
  using CTool::CTool;
  int GetType() const override { return ToolNavigation; }
  ToolResult OnLButtonDown(const ToolEvent& event) override;
  ToolResult OnLButtonUp(const ToolEvent& event) override;
  ToolResult OnMouseMove(const ToolEvent& event) override;
  ToolResult OnRButtonDown(const ToolEvent& event) override;
  void Cancel() override;
  std::optional<QCursor> Cursor() const override { return QCursor(Qt::SizeAllCursor); }

 private:
  enum class State { Idle, Dragging };
  State state_ = State::Idle;
  QPoint last_;
  ViewState before_;
};

class CZoomWindowTool : public CTool {
 public:
  using CTool::CTool;
  int GetType() const override { return ToolNavigation; }
  ToolResult OnLButtonDown(const ToolEvent& event) override;
  ToolResult OnMouseMove(const ToolEvent& event) override;
  ToolResult OnRButtonDown(const ToolEvent& event) override;
  void Cancel() override { state_ = State::Idle; }
  std::optional<QCursor> Cursor() const override { return QCursor(Qt::CrossCursor); }
  void DrawOverlay(QtDrawContext& context) const override;
  QRect OverlayBounds() const override;

  bool InProgress() const { return state_ == State::Spanning; }

 private:
  enum class State { Idle, Spanning };
  State state_ = State::Idle;
  QPoint first_;
  QPoint current_;
};

// The rectangle two opposite device corners span, as the zoom window's band covers it:
// both corners included.
QRect SpannedRect(QPoint a, QPoint b);

}  // namespace kerf::editor
