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
  void OnLButtonDown(int flags, QPoint point) override;
  void OnLButtonUp(int flags, QPoint point) override;
  void OnMouseMove(int flags, QPoint point) override;
  void OnRButtonDown(int flags, QPoint point) override;
  bool OnSetCursor() override;
  void Reset() override;

 private:
  bool dragging_ = false;
  QPoint last_;
  ViewState before_;
};

class CZoomWindowTool : public CTool {
 public:
  using CTool::CTool;
  int GetType() const override { return ToolNavigation; }
  void OnLButtonDown(int flags, QPoint point) override;
  void OnMouseMove(int flags, QPoint point) override;
  void OnRButtonDown(int flags, QPoint point) override;
  bool OnSetCursor() override;
  void Reset() override;

  bool InProgress() const { return inProgress_; }

 private:
  bool inProgress_ = false;
  QPoint first_;
};

}  // namespace kerf::editor
