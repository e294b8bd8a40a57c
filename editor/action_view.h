// CActionView: the document-independent part of a design window. It owns the mapping
// between world centimetres and its pixels, the zoom and scroll navigation (each step a
// record of the document's view history), the routing of every mouse and key event to
// exactly one tool, and the cached picture that rubber bands are drawn over, so that a
// moving band never repaints the design. CCutView paints the design into that picture.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>

#include "editor/paint_messages.h"
#include "editor/qt_draw_context.h"
#include "editor/tool.h"
#include "editor/view_actions.h"
#include "editor/view_mapping.h"

namespace kerf::document {
class CCutDoc;
class CAttribute;
}  // namespace kerf::document

namespace kerf::editor {

// What the view needs of the window around it: the child frame's scroll bars and layer
// tabs, and the main window's status bar.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual void SetScrollStates(const ScrollState& horizontal, const ScrollState& vertical) = 0;
  virtual bool LayerVisible(int tab) const = 0;
  virtual void ShowCursorPosition(FPoint world) = 0;
  virtual void ShowStatusText(const QString& text) = 0;
  // The wheel over the view (the frame zooms); `point` in view pixels.
  virtual void OnWheel(int delta, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                       QPoint point) = 0;
};

// Border around the page of a fitted view, in cm.
inline constexpr float FitBorder = 1.5f;
// Zoom limits: no zoom in at or below this visible size (cm).
inline constexpr double MinVisibleSize = 0.1;

class CActionView : public QWidget {
 public:
  CActionView(document::CCutDoc& doc, document::CAttribute& attribute, QWidget* parent = nullptr);
  ~CActionView() override;

  void SetHost(ViewHost* host) { host_ = host; }
  ViewHost* Host() const { return host_; }
  // Asked for the context menu at a screen point: a right click that no tool takes.
  std::function<void(QPoint global)> onContextMenu;
  // Told whenever a navigation or drawing tool comes or goes (the toolbar checks the
  // active tool's button).
  std::function<void()> onToolsChanged;
  document::CCutDoc& Document() const { return doc_; }
  document::CAttribute& Attribute() const { return attribute_; }
  const ViewMapping& Mapping() const { return mapping_; }
  QtDrawContext& DrawContext() { return drawContext_; }
  DeviceRect ClientRect() const;

  // The page grown by the fit border: what Fit and every resize show.
  FRect FitRect() const;
  // First fit and refit after a resize or a page change; no history record.
  void FitPage();

  // Navigation. Each first resets the select tool and any navigation tool, so that a
  // half-done drag never outlives the command. Zooms return false when refused.
  bool ZoomIn();
  bool ZoomOut();
  bool ZoomAll();
  // Shows `world` (cm, min below max) with a small border, no smaller than the zoom limit
  // allows ("Zoom to Selection"); false for an empty or unbounded box.
  bool ZoomTo(const FRect& world);
  void Refresh();
  void StartPan();
  void StartZoomWindow();
  // The rectangle spanned by two dragged device corners becomes the visible area ("Zoom
  // In"); false when refused (under 20 pixels across or high, or at the zoom limit).
  bool ZoomWindow(QPoint first, QPoint second);
  // Wheel zoom about the device point; delta in eighths of a degree (120 per notch).
  bool WheelZoom(int delta, QPoint point);
  // A finished drag or scroll gesture: the view already shows `after`; record it.
  void RecordMove(const char* name, const ViewState& before, const FRect& after);

  // Scroll-bar gestures, in device pixels along one axis.
  void ScrollByPixels(Qt::Orientation orientation, int delta);

  // Applies a visible area (stretched to the client) and the scroll bars; repaints.
  void ShowVisible(const FRect& visible);
  void RestoreViewState(const ViewState& state);
  ViewState CurrentViewState() const;

  // The world point of a device point, snapped to the grid when snapping is on.
  FPoint SnappedPoint(QPoint device) const;
  // A mouse event as tools receive it.
  ToolEvent MakeToolEvent(QPoint device, Qt::MouseButtons buttons,
                          Qt::KeyboardModifiers modifiers) const;

  // Tools. The select tool is always present; the others are null when none is active.
  CTool& SelectTool() { return *selectTool_; }
  const CTool& SelectTool() const { return *selectTool_; }
  void SetSelectTool(std::unique_ptr<CTool> tool);
  CTool* ViewTool() const { return viewTool_.get(); }
  CTool* DrawTool() const { return drawTool_.get(); }
  // Replace the navigation or drawing tool; the one replaced is cancelled first.
  void SetViewTool(std::unique_ptr<CTool> tool);
  void SetDrawTool(std::unique_ptr<CTool> tool);
  // Cancel and remove the navigation or drawing tool, and show the idle prompt.
  void ResetViewTool();
  void ResetDrawTool();
  // The select tool's prompt (what a click or drag does there) into the status bar.
  void ShowIdlePrompt();
  // A "Messagebox" text of the language file into the status bar.
  void ShowPrompt(int messageKey);
  // Asks the tool under the mouse for its cursor again.
  void RefreshCursor();
  // Asks the tool under the mouse where its rubber band now lies and repaints the old and
  // the new place from the cached picture. The view does this after every event; a tool
  // whose band changes otherwise calls it itself.
  void RefreshOverlay();

  // The cached picture of the design. A world box (grown by some pixels, for pens and
  // node marks) or a device rectangle of it is painted again from the document with the
  // next paint; InvalidatePicture repaints it all (the visible area changed).
  void InvalidateWorld(const model::FRect& area, int growPixels);
  void InvalidateDevice(const QRect& rect);
  void InvalidatePicture();
  const QPixmap& CachedPicture() const { return picture_; }
  // How many times a part of the picture was painted from the document.
  int PictureRenders() const { return pictureRenders_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // The picture below the rubber bands; CCutView paints the design here.
  // Only `dirty` (device pixels) needs to be right; the painter is clipped to it.
  virtual void OnDraw(QPainter& painter, const QRegion& dirty) = 0;
  // The Delete key's command when no drawing tool is active (editing commands).
  virtual void OnDeleteKey() {}
  // Whether the select tool has a gesture under way (the right button is then its own).
  virtual bool SelectorBusy() const { return false; }

  void ApplyScrollBars();

 private:
  using Handler = ToolResult (CTool::*)(const ToolEvent&);
  CTool& MouseTool();
  void ResetNavigation();
  // Hands the event to the tool and retires the tool when it says it is finished.
  void Dispatch(CTool& tool, Handler handler, const ToolEvent& event);
  void Retire(CTool& tool);
  void AfterEvent();
  bool CanZoomOut() const;
  void AddViewRecord(const char* name, const FRect& after);
  void RenderPicture(const QRegion& region);
  // The visible area moved by whole pixels: the picture moves along and only the strip
  // it uncovers is painted from the document.
  void ScrollPicture(int dx, int dy);
  void ShowPaintMessages();

  document::CCutDoc& doc_;
  document::CAttribute& attribute_;
  ViewHost* host_ = nullptr;
  ViewMapping mapping_;
  QtDrawContext drawContext_;
  std::unique_ptr<CTool> viewTool_;
  std::unique_ptr<CTool> selectTool_;
  std::unique_ptr<CTool> drawTool_;
  // Tools removed while one of their calls may still be running; freed at the next event.
  std::vector<std::unique_ptr<CTool>> retired_;

  QPixmap picture_;
  QRegion staleRegion_;  // parts of picture_ to paint from the document
  // Repaints asked for that picture_ already answers (a band moved, the picture scrolled).
  QRegion cachedRegion_;
  FRect scrolledFrom_;   // the visible area the picture was last painted or scrolled for
  QRect overlayBounds_;  // where the band of the last paint lies
  int pictureRenders_ = 0;
  PaintMessages paintMessages_;
};

// Key-state mask of a Qt mouse event.
int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace kerf::editor
