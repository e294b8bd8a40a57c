// CActionView: the document-independent part of a design window. It owns the mapping
// between world centimetres and its pixels, the zoom and scroll navigation (each step a
// record of the document's view history) and the routing of every mouse and key event
// to exactly one tool. CCutView adds the design's painting on top.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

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
  void Refresh();
  void StartPan();
  void StartZoomWindow();
  // A dragged device rectangle becomes the visible area ("Zoom In"); false when refused.
  bool ZoomWindow(const QRect& deviceRect);
  // Wheel zoom about the device point; delta in eighths of a degree (120 per notch).
  bool WheelZoom(int delta, QPoint point);
  // A finished drag or scroll gesture: the view already shows `after`; record it.
  void RecordMove(const char* name, const ViewState& before, const FRect& after);

  // Scroll-bar gestures, in device pixels along one axis.
  void ScrollByPixels(Qt::Orientation orientation, int delta);

  // Repaints the pixels of a world box (cm), grown by `growPixels` on every side for
  // pens and node marks that reach past it.
  void InvalidateWorld(const model::FRect& area, int growPixels);

  // Applies a visible area (stretched to the client) and the scroll bars; repaints.
  void ShowVisible(const FRect& visible);
  void RestoreViewState(const ViewState& state);
  ViewState CurrentViewState() const;

  // The world point of a device point, snapped to the grid when snapping is on.
  FPoint SnappedPoint(QPoint device) const;

  // Tools. The select tool is always present; the others are null when none is active.
  CTool& SelectTool() { return *selectTool_; }
  void SetSelectTool(std::unique_ptr<CTool> tool);
  CTool* ViewTool() const { return viewTool_.get(); }
  CTool* DrawTool() const { return drawTool_.get(); }
  void SetViewTool(std::unique_ptr<CTool> tool);
  void SetDrawTool(std::unique_ptr<CTool> tool);
  // A transient tool leaving the view; it is deleted once its call has returned.
  void RetireTool(CTool* tool);
  // The idle prompt ("String" 1000) into the status bar.
  void ShowIdlePrompt();

  // The inverted rectangle a zoom window drag shows, in device pixels; empty: none.
  void SetRubberRect(const QRect& rect);
  const QRect& RubberRect() const { return rubberRect_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // The picture below the rubber bands; CCutView paints the design here.
  virtual void OnDraw(QPainter& painter, const QRect& dirty) = 0;
  // The Delete key's command when no drawing tool is active (editing commands).
  virtual void OnDeleteKey() {}

  void ApplyScrollBars();

 private:
  CTool& MouseTool();
  void ResetNavigation();
  void UpdateCursor();
  bool CanZoomOut() const;
  void AddViewRecord(const char* name, const FRect& after);

  document::CCutDoc& doc_;
  document::CAttribute& attribute_;
  ViewHost* host_ = nullptr;
  ViewMapping mapping_;
  QtDrawContext drawContext_;
  std::unique_ptr<CTool> viewTool_;
  std::unique_ptr<CTool> selectTool_;
  std::unique_ptr<CTool> drawTool_;
  std::vector<std::unique_ptr<CTool>> retired_;
  QRect rubberRect_;
};

// Key-state mask of a Qt mouse event.
int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace kerf::editor
