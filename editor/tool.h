// CTool: the mouse-tool interface of the view. Every mouse and key event of a view goes
// to exactly one tool, as a ToolEvent that already carries the world and grid-snapped
// points; a handler says whether the tool is finished, and the view then retires it.
#pragma once

#include <optional>

#include <QCursor>
#include <QPoint>
#include <QRect>

#include "model/geometry_types.h"

namespace kerf::editor {

class CActionView;
class QtDrawContext;

// Key-state mask of mouse events, as the element and edit code tests it.
enum MouseFlag : int {
  FlagLButton = 1,
  FlagRButton = 2,
  FlagShift = 4,
  FlagControl = 8,
  FlagMButton = 16,
};

// Status-line prompts of the select and navigation tools ("Messagebox" keys).
enum ToolPrompt : int {
  SelectPrompt = 1200,  // idle: what a click or a drag does
  MovePrompt = 1201,    // a click picked the selection up
  NodePrompt = 1202,    // a click picked a node up
  BandPrompt = 1203,    // a click opened a band
  ZoomWindowPrompt = 1204,
  PanPrompt = 1205,
  LockedPrompt = 1206,  // a click found only locked elements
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

// One mouse event as a tool sees it. `snapped` is `world` moved to the grid when snapping
// is on (else equal to it); the buttons are those held after the event.
struct ToolEvent {
  QPoint device;
  model::FPoint world;
  model::FPoint snapped;
  Qt::MouseButtons buttons = Qt::NoButton;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;

  bool Shift() const { return modifiers & Qt::ShiftModifier; }
  bool Control() const { return modifiers & Qt::ControlModifier; }
  // The same as the MouseFlag mask.
  int Flags() const;
};

// Finished: the tool is done with the view (a navigation tool right-clicked while idle, a
// drawing tool cancelled while idle); the view removes it and shows the idle prompt.
// The select tool is permanent: for it Finished only brings back the idle prompt.
enum class ToolResult { Continue, Finished };

class CTool {
 public:
  explicit CTool(CActionView* view) : view_(view) {}
  virtual ~CTool() = default;
  CTool(const CTool&) = delete;
  CTool& operator=(const CTool&) = delete;

  virtual int GetType() const { return ToolSelect; }
  virtual ToolResult OnLButtonDown(const ToolEvent&) { return ToolResult::Continue; }
  virtual ToolResult OnLButtonUp(const ToolEvent&) { return ToolResult::Continue; }
  // The second press of a double click; a tool that gives it no meaning of its own takes it
  // as a press, as every tool did before double clicks were told apart.
  virtual ToolResult OnLButtonDblClk(const ToolEvent& event) { return OnLButtonDown(event); }
  virtual ToolResult OnMouseMove(const ToolEvent&) { return ToolResult::Continue; }
  virtual ToolResult OnRButtonDown(const ToolEvent&) { return ToolResult::Continue; }
  virtual ToolResult OnKeyDown(int /*key*/, Qt::KeyboardModifiers) { return ToolResult::Continue; }

  // Drops the gesture in progress (its rubber band disappears with the next paint) and
  // leaves the tool idle. The view calls it before it removes a tool, and commands call
  // it before they change the document under a gesture.
  virtual void Cancel() {}

  // The cursor the tool shows over the view; none: the standard arrow. The view asks
  // after every event; a tool whose cursor changes otherwise calls view->RefreshCursor().
  virtual std::optional<QCursor> Cursor() const { return std::nullopt; }

  // Rubber bands: drawn inverted over the view's finished picture after each paint.
  // OverlayBounds is the device rectangle they cover (empty: none); the view repaints the
  // union of its old and new value after every event, and nothing else.
  virtual void DrawOverlay(QtDrawContext& /*context*/) const {}
  virtual QRect OverlayBounds() const { return {}; }

  CActionView* View() const { return view_; }

 protected:
  CActionView* view_;
};

}  // namespace kerf::editor
