// CActionFrame: the window of one document inside the main window. It owns the document
// and its design view, lays out its own scroll bars and the layer tabs around the view,
// and turns scroll-bar gestures and the wheel into view changes (each one view-history
// record). CChildFrame is the design document's frame; it adds nothing.
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "editor/action_view.h"

class QScrollBar;
class QToolButton;

namespace kerf::document {
class CCutDoc;
class CAttribute;
}  // namespace kerf::document

namespace kerf::editor {

class CCutView;
class CLayerTabs;

// Thickness of the scroll bars and the tab bar, in device-independent pixels.
inline constexpr int BarThickness = 17;

class CActionFrame : public QWidget, public ViewHost {
 public:
  CActionFrame(std::unique_ptr<document::CCutDoc> doc, document::CAttribute& attribute,
               QWidget* parent = nullptr);
  ~CActionFrame() override;

  document::CCutDoc& Document() const { return *doc_; }
  CCutView& View() const { return *view_; }
  CLayerTabs& LayerTabs() const { return *tabs_; }
  QScrollBar& HorizontalBar() const { return *hbar_; }
  QScrollBar& VerticalBar() const { return *vbar_; }

  // ViewHost
  void SetScrollStates(const ScrollState& horizontal, const ScrollState& vertical) override;
  bool LayerVisible(int tab) const override;
  void ShowCursorPosition(FPoint world) override;
  void ShowStatusText(const QString& text) override;
  void OnWheel(int delta, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
               QPoint point) override;

  // Scroll-bar gestures, one axis at a time; EndScroll records the gesture.
  void LineStep(Qt::Orientation orientation, int direction);
  void PageStep(Qt::Orientation orientation, int direction);
  void ThumbTrack(Qt::Orientation orientation, int position);
  void EndScroll(Qt::Orientation orientation);
  // The hidden "show all layers" button: flips its state and shows or hides every layer.
  void ToggleAllLayers();

  // The main window's status bar.
  std::function<void(FPoint)> onCursorPosition;
  std::function<void(const QString&)> onStatusText;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Gesture {
    bool open = false;
    int marker = -1;
    int delta = 0;
    int startPosition = 0;
    ViewState start;
  };
  Gesture& OpenGesture(Qt::Orientation orientation);
  QScrollBar& Bar(Qt::Orientation orientation) const;
  void LayoutChildren();
  void OnBarAction(Qt::Orientation orientation, int action);
  void OnBarValue(Qt::Orientation orientation, int value);
  // Whether a mouse button holds a gesture open on the bar.
  bool BarPressed(Qt::Orientation orientation) const;

  std::unique_ptr<document::CCutDoc> doc_;
  CCutView* view_ = nullptr;
  QScrollBar* hbar_ = nullptr;
  QScrollBar* vbar_ = nullptr;
  QWidget* corner_ = nullptr;
  QToolButton* showAllButton_ = nullptr;
  bool showAllState_ = false;
  CLayerTabs* tabs_ = nullptr;
  Gesture hGesture_;
  Gesture vGesture_;
  bool applying_ = false;
  bool hPressed_ = false;
  bool vPressed_ = false;
};

using CChildFrame = CActionFrame;

}  // namespace kerf::editor
