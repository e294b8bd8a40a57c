// The view's mapping, navigation and event routing; see action_view.h.
#include "editor/action_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/grid.h"
#include "editor/nav_tools.h"
#include "language/language.h"

namespace kerf::editor {

// Shows the document through a world-to-device mapping and routes input to one of three tools: the
// view tool first, then the draw tool, then the select tool. Zoom commands compute a new visible
// area and pass it to the view history as a record, while scrolling shifts the mapping directly.
// The design is drawn into a cached picture, and rubber bands are drawn over it at each paint. Two
// regions steer this: the stale region must be drawn again from the document, the cached region
// only copied from the picture. Change the mapping before invalidating, since the scroll baseline
// is taken from it.
int ToolEvent::Flags() const {
  return MouseFlags(buttons, modifiers);
}

// Packs buttons and modifiers into one set of bits, so Ctrl with the left button gives FlagLButton
// | FlagControl.
int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  int flags = 0;
  if (buttons & Qt::LeftButton) flags |= FlagLButton;
  if (buttons & Qt::RightButton) flags |= FlagRButton;
  if (buttons & Qt::MiddleButton) flags |= FlagMButton;
  if (modifiers & Qt::ShiftModifier) flags |= FlagShift;
  if (modifiers & Qt::ControlModifier) flags |= FlagControl;
  return flags;
}

CActionView::CActionView(document::CCutDoc& doc, document::CAttribute& attribute, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
      attribute_(attribute),
      drawContext_(mapping_),
      selectTool_(std::make_unique<CTool>(this)) {
  // Without tracking, Qt sends moves only while a button is held, and the cursor position would
  // freeze between clicks.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt then skips clearing the background, which works because paintEvent covers the exposed
  // region with the picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CActionView::~CActionView() = default;

// At least 1 by 1, so WheelZoom can divide by the width even before the widget has a size.
DeviceRect CActionView::ClientRect() const {
  return DeviceRect{0, 0, std::max(width(), 1), std::max(height(), 1)};
}

FRect CActionView::FitRect() const {
  FRect page = doc_.PageRect();
  page.minX -= FitBorder;
  page.minY -= FitBorder;
  page.maxX += FitBorder;
  page.maxY += FitBorder;
  return page;
}

void CActionView::FitPage() {
  mapping_.FitAll(ClientRect(), FitRect());
  ApplyScrollBars();
  InvalidatePicture();
}

void CActionView::ApplyScrollBars() {
  if (host_) host_->SetScrollStates(mapping_.HorizontalState(), mapping_.VerticalState());
}

void CActionView::ShowVisible(const FRect& visible) {
  const FRect before = mapping_.Visible();
  mapping_.ShowRect(ClientRect(), visible);
  ApplyScrollBars();
  // A finished drag records the area it already shows; the picture is still right.
  if (!(mapping_.Visible() == before)) InvalidatePicture();
}

// Puts back the saved scroll bar states as they were, where ShowVisible derives them from the
// mapping.
void CActionView::RestoreViewState(const ViewState& state) {
  mapping_.ShowRect(ClientRect(), state.visible);
  if (host_) host_->SetScrollStates(state.horizontal, state.vertical);
  InvalidatePicture();
}

ViewState CActionView::CurrentViewState() const {
  return ViewState{mapping_.Visible(), mapping_.HorizontalState(), mapping_.VerticalState()};
}

// Takes the current view as the state to return to, so call it before the mapping moves;
// RecordMove is for moves already made.
void CActionView::AddViewRecord(const char* name, const FRect& after) {
  doc_.ViewHistory().Add(std::make_unique<CViewAction>(name, this, CurrentViewState(), after));
}

void CActionView::RecordMove(const char* name, const ViewState& before, const FRect& after) {
  doc_.ViewHistory().Add(std::make_unique<CViewAction>(name, this, before, after));
}

bool CActionView::ZoomIn() {
  ResetNavigation();
  const FRect v = mapping_.Visible();
  const double w = Width(v), h = Height(v);
  if (!(std::abs(w) > MinVisibleSize && std::abs(h) > MinVisibleSize)) return false;
  // Cutting a quarter from each side halves the view about its centre: 0 to 40 becomes 10 to 30.
  const FRect after{static_cast<float>(v.minX + w / 4), static_cast<float>(v.minY + h / 4),
                    static_cast<float>(v.maxX - w / 4), static_cast<float>(v.maxY - h / 4)};
  AddViewRecord("Zoom In", after);
  return true;
}

bool CActionView::CanZoomOut() const {
  const DeviceRect& canvas = mapping_.Canvas();
  const DeviceRect client = ClientRect();
  // With a client 800 pixels wide, zooming out is refused once the canvas is narrower than 200;
  // either direction alone is enough.
  return !(Width(canvas) < Width(client) / 4 || Height(canvas) < Height(client) / 4);
}

bool CActionView::ZoomOut() {
  ResetNavigation();
  if (!CanZoomOut()) return false;
  const FRect v = mapping_.Visible();
  const double w = Width(v), h = Height(v);
  // Half the size is added on each side, doubling the view: 10 to 30 becomes 0 to 40, the reverse
  // of ZoomIn.
  const FRect after{static_cast<float>(v.minX - w / 2), static_cast<float>(v.minY - h / 2),
                    static_cast<float>(v.maxX + w / 2), static_cast<float>(v.maxY + h / 2)};
  AddViewRecord("Zoom Out", after);
  return true;
}

bool CActionView::ZoomAll() {
  ResetNavigation();
  AddViewRecord("Zoom All", FitRect());
  return true;
}

bool CActionView::ZoomTo(const FRect& world) {
  // Written as a negated test so that NaN coordinates are refused along with empty, inside-out
  // boxes.
  if (!(world.minX <= world.maxX && world.minY <= world.maxY)) return false;
  // Infinite edges pass the order test, and two huge finite edges can overflow float when
  // subtracted; both are caught here.
  if (!std::isfinite(world.maxX - world.minX) || !std::isfinite(world.maxY - world.minY))
    return false;
  ResetNavigation();
  // A tenth of the box around it, and never below twice the zoom limit, so that a single
  // point or a thin line still gets a view the zoom commands can leave.
  const double margin = std::max({Width(world), Height(world)}) / 10;
  const double half = MinVisibleSize;
  const double cx = (static_cast<double>(world.minX) + world.maxX) / 2;
  const double cy = (static_cast<double>(world.minY) + world.maxY) / 2;
  // A 10 by 4 box has a margin of 1, giving half sizes 6 and 3 unless the minimum is larger. A
  // single point gets the minimum, hence a view twice MinVisibleSize wide.
  const double hw = std::max(Width(world) / 2 + margin, half);
  const double hh = std::max(Height(world) / 2 + margin, half);
  AddViewRecord("Zoom Selection", FRect{static_cast<float>(cx - hw), static_cast<float>(cy - hh),
                                        static_cast<float>(cx + hw), static_cast<float>(cy + hh)});
  return true;
}

bool CActionView::ZoomWindow(QPoint first, QPoint second) {
  const QPoint span = second - first;
  // A drag under 20 pixels in either direction counts as a click or a slip, not as a window to
  // zoom to.
  if (std::abs(span.x()) < 20 || std::abs(span.y()) < 20) {
    // Only repainted: the design has not changed, so the cached picture serves.
    cachedRegion_ += rect();
    update();
    return false;
  }
  const FRect v = mapping_.Visible();
  if (!(std::abs(Width(v)) > MinVisibleSize && std::abs(Height(v)) > MinVisibleSize)) return false;
  // Sorting the corners lets the window be dragged in any direction.
  const FRect after = mapping_.DeviceToWorld(
      DeviceRect{std::min(first.x(), second.x()), std::min(first.y(), second.y()),
                 std::max(first.x(), second.x()), std::max(first.y(), second.y())});
  AddViewRecord("Zoom In", after);
  return true;
}

bool CActionView::WheelZoom(int delta, QPoint point) {
  // Integer division drops deltas below 4 in size, which then change nothing.
  const int k = delta / 4;
  if (k == 0) return false;
  const FRect v = mapping_.Visible();
  const double w = Width(v), h = Height(v);
  const DeviceRect client = ClientRect();
  const double cw = Width(client), ch = Height(client);
  if (k > 0 && !(std::abs(w) > MinVisibleSize && std::abs(h) > MinVisibleSize)) return false;
  if (k < 0 && !CanZoomOut()) return false;
  if (w == 0 || h == 0) return false;
  const FPoint p = mapping_.DeviceToWorld(QPointF(point));
  // The pointer's position as a fraction of the view; keeping it the same afterwards holds the
  // world point under the pointer still.
  const double fx = (p.x - v.minX) / w;
  const double fy = (p.y - v.minY) / h;
  // A delta of 120 gives k = 30, so in a 600 pixel window the width shrinks by 60/600 to 0.9 w; a
  // delta of -120 gives 1.1 w. At 60 pixels wide the first would reach 0 and is refused below.
  const double w2 = w - 2.0 * k * std::abs(w) / cw;
  // A small window and a fast wheel could turn the area inside out.
  if (!(w2 > 0)) return false;
  // The height follows from the window's proportions rather than the old height, so both axes get
  // the same scale.
  const double h2 = ch * w2 / cw;
  const double x1 = p.x - fx * w2;
  const double y1 = p.y - fy * h2;
  AddViewRecord("Wheel", FRect{static_cast<float>(x1), static_cast<float>(y1),
                               static_cast<float>(x1 + w2), static_cast<float>(y1 + h2)});
  return true;
}

void CActionView::ScrollByPixels(Qt::Orientation orientation, int delta) {
  const double world = mapping_.PixelsToWorld(delta);
  if (orientation == Qt::Horizontal) {
    mapping_.ShiftVisible(world, 0);
  } else {
    // World y grows upwards and device y downwards, hence the opposite sign.
    mapping_.ShiftVisible(0, -world);
  }
  ApplyScrollBars();
  if (orientation == Qt::Horizontal) {
    // The content moves against the view: scrolling right by 10 pixels slides the picture 10 to
    // the left.
    ScrollPicture(-delta, 0);
  } else {
    ScrollPicture(0, -delta);
  }
}

// Moves the pixels already drawn and marks only the uncovered strip stale. The mapping must have
// been shifted by the same amount beforehand.
void CActionView::ScrollPicture(int dx, int dy) {
  const qreal ratio = picture_.devicePixelRatio();
  const int whole = static_cast<int>(std::lround(ratio));
  // Grid lines start at the whole centimetre below the visible area: when that moves, so
  // may every grid line.
  const FRect now = mapping_.Visible();
  const bool gridMoves =
      attribute_.viewGrid && (std::trunc(now.minX) != std::trunc(scrolledFrom_.minX) ||
                              std::trunc(now.minY) != std::trunc(scrolledFrom_.minY));
  scrolledFrom_ = now;
  // Reuse needs a picture of the current size, a whole-number pixel ratio and some overlap between
  // old and new view. At a ratio of 1.5 the shift could fall between device pixels, so everything
  // is redrawn.
  if (picture_.isNull() || picture_.size() != size() * ratio || whole != ratio || gridMoves ||
      std::abs(dx) >= width() || std::abs(dy) >= height()) {
    InvalidatePicture();
    return;
  }
  // The pixmap scrolls in device pixels: at ratio 2 a dx of 5 moves it by 10.
  picture_.scroll(dx * whole, dy * whole, picture_.rect());
  // Areas still waiting to be redrawn travel with the pixels, or the wrong place would be
  // refreshed.
  staleRegion_.translate(dx, dy);
  // The uncovered strip, two pixels wider for lines that end on its edge.
  if (dx > 0) staleRegion_ += QRect(0, 0, dx + 2, height());
  // For dx = -10 in an 800 pixel window the strip starts at 788 and is 12 wide.
  if (dx < 0) staleRegion_ += QRect(width() + dx - 2, 0, 2 - dx, height());
  if (dy > 0) staleRegion_ += QRect(0, 0, width(), dy + 2);
  if (dy < 0) staleRegion_ += QRect(0, height() + dy - 2, width(), 2 - dy);
  // The whole widget is shown again, but marking it cached keeps paintEvent from redrawing more
  // than the stale part.
  cachedRegion_ += rect();
  update();
}

// Ends the select gesture and any view tool but leaves the draw tool, so a shape under way
// survives a zoom.
void CActionView::ResetNavigation() {
  selectTool_->Cancel();
  ResetViewTool();
}

void CActionView::Refresh() {
  ResetNavigation();
  InvalidatePicture();
}

// The reset comes first because leaving a view tool shows the idle prompt, which would otherwise
// replace the pan prompt.
void CActionView::StartPan() {
  ResetNavigation();
  SetViewTool(std::make_unique<CPanTool>(this));
  ShowPrompt(PanPrompt);
}

void CActionView::StartZoomWindow() {
  ResetNavigation();
  SetViewTool(std::make_unique<CZoomWindowTool>(this));
  ShowPrompt(ZoomWindowPrompt);
}

FPoint CActionView::SnappedPoint(QPoint device) const {
  const FPoint plain = mapping_.DeviceToWorld(QPointF(device));
  if (!attribute_.snapGrid) return plain;
  // Falls back to the unsnapped point when the grid offers none.
  return SnapToGrid(plain, mapping_.Visible(), attribute_.gridX, attribute_.gridY).value_or(plain);
}

ToolEvent CActionView::MakeToolEvent(QPoint device, Qt::MouseButtons buttons,
                                     Qt::KeyboardModifiers modifiers) const {
  ToolEvent event;
  event.device = device;
  event.world = mapping_.DeviceToWorld(QPointF(device));
  // Snapping needs the visible area, so with no valid mapping the snapped point is simply the
  // world point.
  event.snapped = mapping_.IsValid() ? SnappedPoint(device) : event.world;
  event.buttons = buttons;
  event.modifiers = modifiers;
  return event;
}

void CActionView::SetSelectTool(std::unique_ptr<CTool> tool) {
  // Null is refused because MouseTool falls back on this tool without a check.
  if (!tool) return;
  selectTool_->Cancel();
  // A tool can be replaced from inside its own handler, so it is parked here and destroyed at a
  // later input event, once that handler has returned.
  retired_.push_back(std::move(selectTool_));
  selectTool_ = std::move(tool);
  AfterEvent();
}

// Null removes the view tool, and input then reaches the draw or select tool again. The new tool
// is in place before the overlay, the cursor and the callback look at it.
void CActionView::SetViewTool(std::unique_ptr<CTool> tool) {
  if (viewTool_) {
    viewTool_->Cancel();
    retired_.push_back(std::move(viewTool_));
  }
  viewTool_ = std::move(tool);
  AfterEvent();
  if (onToolsChanged) onToolsChanged();
}

void CActionView::SetDrawTool(std::unique_ptr<CTool> tool) {
  if (drawTool_) {
    drawTool_->Cancel();
    retired_.push_back(std::move(drawTool_));
  }
  drawTool_ = std::move(tool);
  AfterEvent();
  if (onToolsChanged) onToolsChanged();
}

void CActionView::ResetViewTool() {
  if (!viewTool_) return;
  SetViewTool(nullptr);
  ShowIdlePrompt();
}

void CActionView::ResetDrawTool() {
  if (!drawTool_) return;
  SetDrawTool(nullptr);
  ShowIdlePrompt();
}

void CActionView::ShowIdlePrompt() {
  ShowPrompt(SelectPrompt);
}

void CActionView::ShowPrompt(int messageKey) {
  if (host_)
    host_->ShowStatusText(
        QString::fromStdString(language::LookUpText(attribute_, "Messagebox", messageKey)));
}

// The view tool comes first, so one can pan in the middle of drawing and then go on with the draw
// tool.
CTool& CActionView::MouseTool() {
  if (viewTool_) return *viewTool_;
  if (drawTool_) return *drawTool_;
  return *selectTool_;
}

// Compares addresses, so a tool that was already replaced during its handler matches nothing and
// its successor is left alone. Parking old tools keeps such an address from being reused
// meanwhile.
void CActionView::Retire(CTool& tool) {
  if (&tool == viewTool_.get()) {
    ResetViewTool();
  } else if (&tool == drawTool_.get()) {
    ResetDrawTool();
  } else if (&tool == selectTool_.get()) {
    ShowIdlePrompt();  // the select tool never leaves
  }
}

void CActionView::Dispatch(CTool& tool, Handler handler, const ToolEvent& event) {
  if ((tool.*handler)(event) == ToolResult::Finished) Retire(tool);
}

void CActionView::AfterEvent() {
  RefreshOverlay();
  RefreshCursor();
}

void CActionView::RefreshCursor() {
  const std::optional<QCursor> cursor = MouseTool().Cursor();
  setCursor(cursor ? *cursor : QCursor(Qt::ArrowCursor));
}

void CActionView::RefreshOverlay() {
  const QRect bounds = MouseTool().OverlayBounds().normalized();
  if (bounds == overlayBounds_) return;
  // A pixel of slack for pens that straddle the band's edge.
  QRegion dirty;
  // The old bounds are included to wipe the previous band, the new ones to draw the next.
  if (!overlayBounds_.isEmpty()) dirty += overlayBounds_.adjusted(-2, -2, 2, 2);
  if (!bounds.isEmpty()) dirty += bounds.adjusted(-2, -2, 2, 2);
  overlayBounds_ = bounds;
  dirty &= rect();
  if (dirty.isEmpty()) return;
  // Below a band the picture is still right, so these pixels are copied without drawing the design
  // again.
  cachedRegion_ += dirty;
  update(dirty);
}

void CActionView::InvalidateWorld(const model::FRect& area, int growPixels) {
  // The design changed there: what failed to draw before may fail anew, or for a new text.
  paintMessages_.ForgetShown();
  if (!mapping_.IsValid() || !(area.minX <= area.maxX && area.minY <= area.maxY)) return;
  const DeviceRect r = mapping_.WorldToDevice(area);
  const int grow = std::max(growPixels, 0) + 1;  // WorldToDevice truncates toward zero
  // The flipped y axis can swap top and bottom, so the corners are sorted before growing the
  // rectangle.
  InvalidateDevice(QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                         QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom)))
                       .adjusted(-grow, -grow, grow, grow));
}

void CActionView::InvalidateDevice(const QRect& area) {
  const QRect r = area.normalized() & rect();
  if (r.isEmpty()) return;
  staleRegion_ += r;
  update(r);
}

void CActionView::InvalidatePicture() {
  // The full area replaces the old stale region, and the scroll baseline restarts from the current
  // view.
  staleRegion_ = QRegion(rect());
  scrolledFrom_ = mapping_.Visible();
  update();
}

void CActionView::resizeEvent(QResizeEvent*) {
  // Until a first fit there is no valid mapping to adjust, and only the picture is invalidated.
  if (mapping_.IsValid()) FitPage();
  InvalidatePicture();
}

void CActionView::mousePressEvent(QMouseEvent* event) {
  // No tool handler is running at the start of an input event, so parked tools can be destroyed.
  retired_.clear();
  const ToolEvent e =
      MakeToolEvent(event->position().toPoint(), event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) {
    Dispatch(MouseTool(), &CTool::OnLButtonDown, e);
  } else if (event->button() == Qt::RightButton) {
    // Read before the dispatch, because the click may finish the tool; asked afterwards, the same
    // click could also open the context menu.
    const bool toolTakesIt = viewTool_ || drawTool_ || SelectorBusy();
    Dispatch(MouseTool(), &CTool::OnRButtonDown, e);
    if (!toolTakesIt && onContextMenu) onContextMenu(event->globalPosition().toPoint());
  } else if (event->button() == Qt::MiddleButton) {
    selectTool_->Cancel();
    // A middle press leaves an active view tool; otherwise it starts a pan and passes the press on
    // as a left button, so dragging works at once.
    if (viewTool_) {
      ResetViewTool();
    } else {
      SetViewTool(std::make_unique<CPanTool>(this));
      Dispatch(*viewTool_, &CTool::OnLButtonDown, e);
    }
  }
  AfterEvent();
}

void CActionView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    // Qt sends a double click in place of the second press, so for other buttons it is handled as
    // a press and quick clicks are not lost.
    mousePressEvent(event);
    return;
  }
  retired_.clear();
  Dispatch(MouseTool(), &CTool::OnLButtonDblClk,
           MakeToolEvent(event->position().toPoint(), event->buttons(), event->modifiers()));
  AfterEvent();
}

void CActionView::mouseReleaseEvent(QMouseEvent* event) {
  retired_.clear();
  const ToolEvent e =
      MakeToolEvent(event->position().toPoint(), event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) {
    Dispatch(MouseTool(), &CTool::OnLButtonUp, e);
  } else if (event->button() == Qt::MiddleButton && viewTool_) {
    Dispatch(*viewTool_, &CTool::OnLButtonUp, e);
    // The release may already have retired the tool and emptied viewTool_, hence the second test.
    if (viewTool_) Dispatch(*viewTool_, &CTool::OnRButtonDown, e);
  }
  AfterEvent();
}

void CActionView::mouseMoveEvent(QMouseEvent* event) {
  retired_.clear();
  const QPoint p = event->position().toPoint();
  // Reported before the dispatch, so the position shown does not depend on what the tool does with
  // the move.
  if (host_ && mapping_.IsValid()) host_->ShowCursorPosition(mapping_.DeviceToWorld(QPointF(p)));
  Dispatch(MouseTool(), &CTool::OnMouseMove,
           MakeToolEvent(p, event->buttons(), event->modifiers()));
  RefreshOverlay();
}

void CActionView::wheelEvent(QWheelEvent* event) {
  selectTool_->Cancel();
  if (host_) {
    host_->OnWheel(event->angleDelta().y(), event->buttons(), event->modifiers(),
                   event->position().toPoint());
  }
  AfterEvent();
  event->accept();
}

void CActionView::keyPressEvent(QKeyEvent* event) {
  retired_.clear();
  // While a draw tool is active, Delete does not reach the design.
  if (!drawTool_ && event->key() == Qt::Key_Delete) OnDeleteKey();
  if (event->key() == Qt::Key_Escape && (viewTool_ || drawTool_)) {
    // Escape leaves any tool, dropping the shape under way, for the select tool.
    ResetViewTool();
    ResetDrawTool();
  } else if (drawTool_ &&
             drawTool_->OnKeyDown(event->key(), event->modifiers()) == ToolResult::Finished) {
    // A drawing tool takes typed sizes for the shape under way.
    Retire(*drawTool_);
  }
  // The select tool gets the key even when another tool is active, Escape included.
  if (selectTool_->OnKeyDown(event->key(), event->modifiers()) == ToolResult::Finished)
    Retire(*selectTool_);
  AfterEvent();
  QWidget::keyPressEvent(event);
}

void CActionView::RenderPicture(const QRegion& region) {
  QPainter painter(&picture_);
  painter.setClipRegion(region);
  drawContext_.SetPainter(&painter);
  OnDraw(painter, region);
  // The painter is local, so the shared context must let go of it before this method returns.
  drawContext_.SetPainter(nullptr);
  ++pictureRenders_;
}

void CActionView::ShowPaintMessages() {
  paintMessages_.ShowThrough(doc_.GetNotifier());
}

void CActionView::paintEvent(QPaintEvent* event) {
  const qreal ratio = devicePixelRatioF();
  // Rounded up so that a fraction of a pixel is covered: 101 wide at 1.25 is 126.25 and gives 127.
  const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
  if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
    picture_ = QPixmap(pixels);
    picture_.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so all of it has to be drawn.
    staleRegion_ = QRegion(rect());
  }
  // Whatever was asked for other than by a moving band (an uncovered window, a plain
  // update() from outside) is painted from the document again.
  staleRegion_ += event->region() - cachedRegion_;
  cachedRegion_ = QRegion();
  staleRegion_ &= rect();
  // Failures met while drawing (the design, or a preview in a band) wait for the end of
  // the paint: a message box is modal and must not open inside it.
  drawContext_.SetDrawingNotifier(&paintMessages_);
  if (!staleRegion_.isEmpty()) {
    const QRegion stale = staleRegion_;
    // Cleared before drawing, so an area invalidated while drawing is kept for the next paint.
    staleRegion_ = QRegion();
    RenderPicture(stale);
  }

  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawPixmap(0, 0, picture_);
  // Rubber bands invert what lies below, so they stay visible on any picture.
  drawContext_.SetPainter(&painter);
  drawContext_.SetInverted(true);
  MouseTool().DrawOverlay(drawContext_);
  // Inversion, painter and notifier are reset in turn, as the context outlives this paint and
  // would otherwise keep a pointer to a dead painter.
  drawContext_.SetInverted(false);
  drawContext_.SetPainter(nullptr);
  drawContext_.SetDrawingNotifier(nullptr);
  // The queued call runs from the event loop, after this handler has returned.
  if (paintMessages_.HasPending())
    QMetaObject::invokeMethod(this, &CActionView::ShowPaintMessages, Qt::QueuedConnection);
}

}  // namespace kerf::editor
