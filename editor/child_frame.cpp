// The child frame; see child_frame.h.
#include "editor/child_frame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/cut_view.h"
#include "editor/layer_tabs.h"
#include "language/language.h"

namespace kerf::editor {

// Hosts one document's view among hand-placed scroll bars and layer tabs, and turns scroll input
// into view moves. User input on a bar reaches OnBarAction or OnBarValue, which add pixels to that
// axis's open Gesture; EndScroll then hands the sum to the view as one recorded move. The event
// filter notes whether a button is held on the bar, which decides if a gesture ends at once or on
// release. In the other direction SetScrollStates fills the bars while applying_ is set, so that
// their signals are not taken for user input.
CActionFrame::CActionFrame(std::unique_ptr<document::CCutDoc> doc, document::CAttribute& attribute,
                           QWidget* parent)
    : QWidget(parent), doc_(std::move(doc)) {
  view_ = new CCutView(*doc_, attribute, this);  // owned by this widget
  view_->SetHost(this);
  hbar_ = new QScrollBar(Qt::Horizontal, this);
  vbar_ = new QScrollBar(Qt::Vertical, this);
  hbar_->setObjectName(QStringLiteral("hbar"));
  vbar_->setObjectName(QStringLiteral("vbar"));
  corner_ = new QWidget(this);
  corner_->setAutoFillBackground(true);
  // The starting range and value are set before the signals are connected, so they scroll nothing.
  // The filter lets the frame see a press before the bar acts on it.
  for (QScrollBar* bar : {hbar_, vbar_}) {
    bar->setRange(0, 1500);
    bar->setValue(500);
    bar->installEventFilter(this);
  }
  showAllButton_ = new QToolButton(this);
  showAllButton_->setText(QStringLiteral("TABLEFT"));
  connect(showAllButton_, &QToolButton::pressed, this, [this] { ToggleAllLayers(); });
  tabs_ = new CLayerTabs(this);
  tabs_->SetTabHeight(BarThickness);
  tabs_->onChanged = [this] { view_->InvalidatePicture(); };
  // The texts are looked up at each call, so RefreshTexts picks up changed ones. The lambda holds
  // `attribute` by reference, which therefore has to outlive the tabs.
  tabs_->textSource = [&attribute] {
    return std::pair{QString::fromStdString(language::LookUpText(attribute, "String", 1148)),
                     QString::fromStdString(language::LookUpText(attribute, "String", 1149))};
  };
  tabs_->RefreshTexts();
  // Connected after the first RefreshTexts, so that call cannot start a layout; the first one
  // comes with resizeEvent.
  tabs_->onWidthChanged = [this] { LayoutChildren(); };
  // Qt emits actionTriggered when the slider position has moved but the value has not. OnBarAction
  // can therefore put the position back and hold the step until the gesture ends.
  connect(hbar_, &QScrollBar::actionTriggered, this,
          [this](int action) { OnBarAction(Qt::Horizontal, action); });
  connect(vbar_, &QScrollBar::actionTriggered, this,
          [this](int action) { OnBarAction(Qt::Vertical, action); });
  // Every way of moving a thumb (drag, wheel over the bar, its context menu, a middle
  // click) ends in a new value; the view follows it at once.
  connect(hbar_, &QScrollBar::valueChanged, this,
          [this](int value) { OnBarValue(Qt::Horizontal, value); });
  connect(vbar_, &QScrollBar::valueChanged, this,
          [this](int value) { OnBarValue(Qt::Vertical, value); });
  setMinimumSize(120, 100);
}

// Left to Qt, the view would die in the QWidget base destructor, after doc_ is gone, and its own
// destructor still calls the document to stop observing it.
CActionFrame::~CActionFrame() {
  // The view refers to the document; it goes first.
  delete view_;
  view_ = nullptr;
}

void CActionFrame::resizeEvent(QResizeEvent*) {
  LayoutChildren();
}

// With a frame of 800 x 600 and tabs 120 wide, the view gets 783 x 583, the horizontal bar starts
// at x = 120 and is 663 wide, and the corner fills the last 17 x 17. The lower limits keep sizes
// from going negative in a tiny frame.
void CActionFrame::LayoutChildren() {
  const int cx = width(), cy = height(), t = BarThickness;
  view_->setGeometry(0, 0, std::max(cx - t, 1), std::max(cy - t, 1));
  // Zero width keeps the button out of sight.
  showAllButton_->setGeometry(0, cy - t, 0, t);
  const int tabsWidth = tabs_->TotalWidth();
  tabs_->setGeometry(0, cy - t, tabsWidth, t);
  hbar_->setGeometry(tabsWidth, cy - t, std::max(cx - t - tabsWidth, 0), t);
  vbar_->setGeometry(cx - t, 0, t, std::max(cy - t, 0));
  corner_->setGeometry(cx - t, cy - t, t, t);
}

QScrollBar& CActionFrame::Bar(Qt::Orientation orientation) const {
  return orientation == Qt::Horizontal ? *hbar_ : *vbar_;
}

void CActionFrame::SetScrollStates(const ScrollState& horizontal, const ScrollState& vertical) {
  // setRange and setValue can both emit valueChanged; the flag makes OnBarValue ignore it. Without
  // it, showing a position would scroll the view and record a move.
  applying_ = true;
  auto apply = [](QScrollBar& bar, const ScrollState& s) {
    // Qt's range excludes the page that the platform's range includes.
    bar.setRange(s.minimum, std::max(s.minimum, s.maximum - s.page));
    bar.setPageStep(std::max(s.page, 1));
    bar.setSingleStep(std::max(s.page / 10, 1));
    bar.setValue(s.position);
  };
  // A state of 0 to 1500 with a page of 500 becomes a bar range of 0 to 1000. A page larger than
  // the whole range leaves the minimum as the one possible value.
  apply(*hbar_, horizontal);
  apply(*vbar_, vertical);
  applying_ = false;
}

bool CActionFrame::LayerVisible(int tab) const {
  return tabs_->IsVisible(tab);
}

void CActionFrame::ShowCursorPosition(FPoint world) {
  if (onCursorPosition) onCursorPosition(world);
}

void CActionFrame::ShowStatusText(const QString& text) {
  if (onStatusText) onStatusText(text);
}

CActionFrame::Gesture& CActionFrame::OpenGesture(Qt::Orientation orientation) {
  Gesture& g = orientation == Qt::Horizontal ? hGesture_ : vGesture_;
  // The first step of a gesture stores the position and view state from before any move; later
  // steps find it open and just add to delta.
  if (!g.open) {
    g.open = true;
    g.marker = 5;
    g.delta = 0;
    const ViewMapping& m = view_->Mapping();
    g.startPosition = orientation == Qt::Horizontal ? m.HorizontalPosition() : m.VerticalPosition();
    g.start = view_->CurrentViewState();
  }
  return g;
}

// Adds a tenth of the client size to the pending sum without moving the view. The position is
// therefore the start plus what is already pending, not what the view shows.
void CActionFrame::LineStep(Qt::Orientation orientation, int direction) {
  Gesture& g = OpenGesture(orientation);
  const ViewMapping& m = view_->Mapping();
  const bool h = orientation == Qt::Horizontal;
  const int client = h ? Width(m.Client()) : Height(m.Client());
  const int canvasStart = h ? m.Canvas().left : m.Canvas().top;
  const int canvasEnd = h ? m.Canvas().right : m.Canvas().bottom;
  const int position = g.startPosition + g.delta;
  int delta = client / 10 * (direction < 0 ? -1 : 1);
  // Shortens the step at the canvas edge: with client 800, canvas end 2000 and position 1150, a
  // step of 80 would reach 2030, so it becomes 50.
  if (delta < 0 && position + delta < canvasStart) delta = canvasStart - position;
  if (delta > 0 && position + client + delta > canvasEnd) delta = canvasEnd - position - client;
  // Beyond the edge the shortened step would point backwards: at position 1300 in the same example
  // it comes to -100. Such a step counts as zero.
  if ((direction < 0 && delta > 0) || (direction > 0 && delta < 0)) delta = 0;
  g.delta += delta;
}

// Half a client per step keeps half of the previous picture in sight. Like LineStep, this only
// adds to the sum.
void CActionFrame::PageStep(Qt::Orientation orientation, int direction) {
  Gesture& g = OpenGesture(orientation);
  const ViewMapping& m = view_->Mapping();
  const int client = orientation == Qt::Horizontal ? Width(m.Client()) : Height(m.Client());
  g.delta += client / 2 * (direction < 0 ? -1 : 1);
}

void CActionFrame::ThumbTrack(Qt::Orientation orientation, int position) {
  // Must come before ScrollByPixels, or the gesture would store the view as it is after the move.
  Gesture& g = OpenGesture(orientation);
  const ViewMapping& m = view_->Mapping();
  const int old = orientation == Qt::Horizontal ? m.HorizontalPosition() : m.VerticalPosition();
  const int step = position - old;
  if (step == 0) return;
  view_->ScrollByPixels(orientation, step);
  g.delta += step;
  g.marker = -1;  // the view already moved
}

void CActionFrame::EndScroll(Qt::Orientation orientation) {
  Gesture& g = orientation == Qt::Horizontal ? hGesture_ : vGesture_;
  // A release without a scroll, such as a plain click on the thumb, records nothing.
  if (!g.open) return;
  g.open = false;
  const double world = view_->Mapping().PixelsToWorld(g.delta);
  // The target is worked out from the start state and the whole sum, so it is the same whether the
  // view has already followed the thumb or still has to move.
  FRect after = g.start.visible;
  if (orientation == Qt::Horizontal) {
    after.minX = static_cast<float>(after.minX + world);
    after.maxX = static_cast<float>(after.maxX + world);
  } else {
    // Pixels grow downwards and world y upwards, hence the minus. At 40 pixels per unit a delta of
    // 80 is 2 units: y from 10 to 20 becomes 8 to 18.
    after.minY = static_cast<float>(after.minY - world);
    after.maxY = static_cast<float>(after.maxY - world);
  }
  view_->RecordMove("Scroll", g.start, after);
}

void CActionFrame::OnBarAction(Qt::Orientation orientation, int action) {
  if (applying_) return;
  QScrollBar& bar = Bar(orientation);
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      LineStep(orientation, -1);
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      LineStep(orientation, 1);
      break;
    case QAbstractSlider::SliderPageStepSub:
      PageStep(orientation, -1);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      PageStep(orientation, 1);
      break;
    default:
      return;  // the thumb moves; OnBarValue follows it
  }
  // Line and page steps move the view when the button is released; one from the bar's
  // context menu has no button held on the bar, so it ends at once.
  bar.setSliderPosition(bar.value());
  if (!BarPressed(orientation)) EndScroll(orientation);
}

// The view follows each new value at once. With no button held, as for a wheel notch over the bar,
// each change is a gesture of its own.
void CActionFrame::OnBarValue(Qt::Orientation orientation, int value) {
  if (applying_) return;
  ThumbTrack(orientation, value);
  if (!BarPressed(orientation)) EndScroll(orientation);
}

bool CActionFrame::BarPressed(Qt::Orientation orientation) const {
  return orientation == Qt::Horizontal ? hPressed_ : vPressed_;
}

bool CActionFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != hbar_ && watched != vbar_) return QWidget::eventFilter(watched, event);
  const Qt::Orientation orientation = watched == hbar_ ? Qt::Horizontal : Qt::Vertical;
  bool& pressed = orientation == Qt::Horizontal ? hPressed_ : vPressed_;
  if (event->type() == QEvent::MouseButtonPress) {
    // Left and middle buttons drag or step; the right one opens the context menu, whose
    // actions end their gestures themselves.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::MiddleButton) pressed = true;
  } else if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // buttons() no longer holds the released button, so the gesture goes on until both left and
    // middle are up.
    if (!(mouse->buttons() & (Qt::LeftButton | Qt::MiddleButton))) {
      pressed = false;
      EndScroll(orientation);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CActionFrame::OnWheel(int delta, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                           QPoint point) {
  if (buttons == Qt::MiddleButton && modifiers == Qt::NoModifier) return;
  if (delta != 0) view_->WheelZoom(delta, point);
}

// The flag is separate from the single tabs' states: the first call shows every layer, the next
// hides them, whatever was clicked in between.
void CActionFrame::ToggleAllLayers() {
  showAllState_ = !showAllState_;
  tabs_->SetAllVisible(showAllState_);
  view_->InvalidatePicture();
}

}  // namespace kerf::editor
