// The view's mapping, navigation and event routing; see action_view.h.
#include "editor/action_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/grid.h"
#include "editor/nav_tools.h"
#include "language/language.h"

namespace kerf::editor {

void CTool::Reset() {
  if (view_) view_->ShowIdlePrompt();
}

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
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  drawContext_.SetInvalidator([this](const DeviceRect& r) {
    update(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
  });
}

CActionView::~CActionView() = default;

void CActionView::InvalidateWorld(const model::FRect& area, int growPixels) {
  if (!mapping_.IsValid()) {
    update();
    return;
  }
  const DeviceRect r = mapping_.WorldToDevice(area);
  update(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom))
             .normalized()
             .adjusted(-growPixels, -growPixels, growPixels, growPixels));
}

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
  update();
}

void CActionView::ApplyScrollBars() {
  if (host_) host_->SetScrollStates(mapping_.HorizontalState(), mapping_.VerticalState());
}

void CActionView::ShowVisible(const FRect& visible) {
  mapping_.ShowRect(ClientRect(), visible);
  ApplyScrollBars();
  update();
}

void CActionView::RestoreViewState(const ViewState& state) {
  mapping_.ShowRect(ClientRect(), state.visible);
  if (host_) host_->SetScrollStates(state.horizontal, state.vertical);
  update();
}

ViewState CActionView::CurrentViewState() const {
  return ViewState{mapping_.Visible(), mapping_.HorizontalState(), mapping_.VerticalState()};
}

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
  const FRect after{static_cast<float>(v.minX + w / 4), static_cast<float>(v.minY + h / 4),
                    static_cast<float>(v.maxX - w / 4), static_cast<float>(v.maxY - h / 4)};
  AddViewRecord("Zoom In", after);
  return true;
}

bool CActionView::CanZoomOut() const {
  const DeviceRect& canvas = mapping_.Canvas();
  const DeviceRect client = ClientRect();
  return !(Width(canvas) < Width(client) / 4 || Height(canvas) < Height(client) / 4);
}

bool CActionView::ZoomOut() {
  ResetNavigation();
  if (!CanZoomOut()) return false;
  const FRect v = mapping_.Visible();
  const double w = Width(v), h = Height(v);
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

bool CActionView::ZoomWindow(const QRect& deviceRect) {
  const QRect r = deviceRect.normalized();
  if (r.width() < 20 || r.height() < 20) {
    update();
    return false;
  }
  const FRect v = mapping_.Visible();
  if (!(std::abs(Width(v)) > MinVisibleSize && std::abs(Height(v)) > MinVisibleSize)) return false;
  const FRect after = mapping_.DeviceToWorld(
      DeviceRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
  AddViewRecord("Zoom In", after);
  return true;
}

bool CActionView::WheelZoom(int delta, QPoint point) {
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
  const double fx = (p.x - v.minX) / w;
  const double fy = (p.y - v.minY) / h;
  const double w2 = w - 2.0 * k * std::abs(w) / cw;
  // A small window and a fast wheel could turn the area inside out.
  if (!(w2 > 0)) return false;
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
    mapping_.ShiftVisible(0, -world);
  }
  ApplyScrollBars();
  update();
}

void CActionView::ResetNavigation() {
  selectTool_->Reset();
  if (viewTool_) viewTool_->Reset();
  viewTool_.reset();
}

void CActionView::Refresh() {
  ResetNavigation();
  update();
}

void CActionView::StartPan() {
  ResetNavigation();
  SetViewTool(std::make_unique<CPanTool>(this));
}

void CActionView::StartZoomWindow() {
  ResetNavigation();
  SetViewTool(std::make_unique<CZoomWindowTool>(this));
}

FPoint CActionView::SnappedPoint(QPoint device) const {
  const FPoint plain = mapping_.DeviceToWorld(QPointF(device));
  if (!attribute_.snapGrid) return plain;
  return SnapToGrid(plain, mapping_.Visible(), attribute_.gridX, attribute_.gridY).value_or(plain);
}

void CActionView::SetSelectTool(std::unique_ptr<CTool> tool) {
  if (tool) selectTool_ = std::move(tool);
}

void CActionView::SetViewTool(std::unique_ptr<CTool> tool) {
  viewTool_ = std::move(tool);
  UpdateCursor();
}

void CActionView::SetDrawTool(std::unique_ptr<CTool> tool) {
  drawTool_ = std::move(tool);
  UpdateCursor();
}

void CActionView::RetireTool(CTool* tool) {
  if (tool && viewTool_.get() == tool) retired_.push_back(std::move(viewTool_));
  if (tool && drawTool_.get() == tool) retired_.push_back(std::move(drawTool_));
  UpdateCursor();
}

void CActionView::ShowIdlePrompt() {
  if (host_)
    host_->ShowStatusText(QString::fromStdString(language::LookUpText(attribute_, "String", 1000)));
}

void CActionView::SetRubberRect(const QRect& rect) {
  rubberRect_ = rect;
  update();
}

CTool& CActionView::MouseTool() {
  if (viewTool_) return *viewTool_;
  if (drawTool_) return *drawTool_;
  return *selectTool_;
}

void CActionView::UpdateCursor() {
  if (!MouseTool().OnSetCursor()) setCursor(Qt::ArrowCursor);
  if (!viewTool_ && !drawTool_) unsetCursor();
}

void CActionView::resizeEvent(QResizeEvent*) {
  if (mapping_.IsValid()) FitPage();
}

void CActionView::mousePressEvent(QMouseEvent* event) {
  retired_.clear();
  const QPoint p = event->position().toPoint();
  const int flags = MouseFlags(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) {
    MouseTool().OnLButtonDown(flags, p);
  } else if (event->button() == Qt::RightButton) {
    MouseTool().OnRButtonDown(flags, p);
  } else if (event->button() == Qt::MiddleButton) {
    selectTool_->OnRButtonDown(flags, p);
    if (viewTool_) {
      CTool* tool = viewTool_.get();
      tool->Reset();
      if (viewTool_.get() == tool) viewTool_.reset();
    } else {
      SetViewTool(std::make_unique<CPanTool>(this));
      viewTool_->OnLButtonDown(flags, p);
      setCursor(Qt::SizeAllCursor);
    }
  }
  UpdateCursor();
}

void CActionView::mouseReleaseEvent(QMouseEvent* event) {
  retired_.clear();
  const QPoint p = event->position().toPoint();
  const int flags = MouseFlags(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) {
    MouseTool().OnLButtonUp(flags, p);
  } else if (event->button() == Qt::MiddleButton && viewTool_) {
    viewTool_->OnLButtonUp(flags, p);
    if (viewTool_) viewTool_->OnRButtonDown(flags, p);
  }
  UpdateCursor();
}

void CActionView::mouseMoveEvent(QMouseEvent* event) {
  retired_.clear();
  const QPoint p = event->position().toPoint();
  if (host_ && mapping_.IsValid()) host_->ShowCursorPosition(mapping_.DeviceToWorld(QPointF(p)));
  MouseTool().OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), p);
}

void CActionView::wheelEvent(QWheelEvent* event) {
  selectTool_->OnRButtonDown(MouseFlags(event->buttons(), event->modifiers()),
                             event->position().toPoint());
  if (host_) {
    host_->OnWheel(event->angleDelta().y(), event->buttons(), event->modifiers(),
                   event->position().toPoint());
  }
  event->accept();
}

void CActionView::keyPressEvent(QKeyEvent* event) {
  retired_.clear();
  if (!drawTool_ && event->key() == Qt::Key_Delete) OnDeleteKey();
  selectTool_->OnKeyDown(event->key(), MouseFlags(Qt::NoButton, event->modifiers()));
  QWidget::keyPressEvent(event);
}

void CActionView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  drawContext_.SetPainter(&painter);
  OnDraw(painter, event->rect());
  // Rubber bands invert what lies below, so they stay visible on any picture.
  drawContext_.SetInverted(true);
  if (!rubberRect_.isNull()) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rubberRect_.normalized()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  MouseTool().DrawOverlay(drawContext_);
  drawContext_.SetInverted(false);
  drawContext_.SetPainter(nullptr);
}

}  // namespace kerf::editor
