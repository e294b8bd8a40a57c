// CTool: the mouse-tool interface of the view. Every mouse and key event of a view goes
// to exactly one tool; the base does nothing, so a tool overrides only what it uses.
#pragma once

#include <QPoint>

namespace kerf::editor {

class CActionView;
class QtDrawContext;

// Key-state mask of mouse events, as tools test it.
enum MouseFlag : int {
  FlagLButton = 1,
  FlagRButton = 2,
  FlagShift = 4,
  FlagControl = 8,
  FlagMButton = 16,
};

enum ToolType : int {
  ToolSelect = 0,
  ToolLine = 1,
  ToolRect = 2,
  ToolPoly = 4,
  ToolCurve = 5,
  ToolCircle = 6,
  ToolArc = 7,
  ToolEllipse = 8,
  ToolText = 9,
  ToolImage = 10,
  ToolNavigation = 22,
  ToolPaste = 33,
};

class CTool {
 public:
  explicit CTool(CActionView* view) : view_(view) {}
  virtual ~CTool() = default;
  CTool(const CTool&) = delete;
  CTool& operator=(const CTool&) = delete;

  virtual int GetType() const { return ToolSelect; }
  virtual void OnLButtonDown(int /*flags*/, QPoint /*point*/) {}
  virtual void OnLButtonUp(int /*flags*/, QPoint /*point*/) {}
  virtual void OnMouseMove(int /*flags*/, QPoint /*point*/) {}
  virtual void OnRButtonDown(int /*flags*/, QPoint /*point*/) {}
  // True when the tool set the cursor.
  virtual bool OnSetCursor() { return true; }
  virtual void OnKeyDown(int /*key*/, int /*flags*/) {}
  // Cancels the gesture in progress; a transient tool also leaves the view, and the view
  // shows its idle prompt.
  virtual void Reset();
  // Rubber bands in progress, painted inverted over the finished picture.
  virtual void DrawOverlay(QtDrawContext& /*context*/) {}

  CActionView* View() const { return view_; }

 protected:
  CActionView* view_;
};

}  // namespace kerf::editor
