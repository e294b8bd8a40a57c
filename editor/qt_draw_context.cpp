// The QPainter drawing context; see qt_draw_context.h.
#include "editor/qt_draw_context.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

#include "model/draw_routines.h"
#include "model/image_decoder.h"

namespace kerf::editor {

QColor ToQColor(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

void QtDrawContext::SetInverted(bool inverted) {
  inverted_ = inverted;
  if (painter_) {
    painter_->setCompositionMode(inverted ? QPainter::RasterOp_NotDestination
                                          : QPainter::CompositionMode_SourceOver);
  }
}

namespace {

QPointF MapLogical(const WorldToDeviceMap& map, model::LPoint p) {
  return map(p.x / 10000.0, p.y / 10000.0);
}

// A point's x and y side by side, so that its divisions go out as one instruction.
using Lanes = double __attribute__((vector_size(16)));

// MapLogical for every point of a polyline. Each lane does MapLogical's arithmetic,
// operation for operation and in the same order (no multiply feeds an add, so nothing can
// be fused either): the device points are the same bits.
template <typename Point, typename Logical>
void MapToDevice(const WorldToDeviceMap& map, std::span<const Point> points, Logical logical,
                 QPointF* out) {
  if (!map.valid) {
    std::fill_n(out, points.size(), QPointF(map.left, map.top));
    return;
  }
  const Lanes offset{map.left, map.top};
  const Lanes size{map.width, map.height};
  const Lanes visible{map.visibleWidth, map.visibleHeight};
  for (const Point& p : points) {
    const model::LPoint l = logical(p);
    const Lanes world = Lanes{static_cast<double>(l.x), static_cast<double>(l.y)} / 10000.0;
    const Lanes from{world[0], map.maxY};
    const Lanes to{map.minX, world[1]};
    const Lanes device = offset + size * (from - to) / visible;
    *out++ = QPointF(device[0], device[1]);
  }
}

}  // namespace

QPointF QtDrawContext::ToDevice(model::LPoint p) const {
  return MapLogical(mapping_.DeviceMap(), p);
}

QPen QtDrawContext::ToQPen(const model::Pen& pen) const {
  // Width 1 is "the thinnest line"; wider pens are logical units on the current zoom.
  double pixels = pen.width <= 1 ? 1.0 : pen.width / 10000.0 * mapping_.Scale();
  if (!(pixels >= 1.0)) pixels = 1.0;
  QPen q(ToQColor(pen.color), pixels);
  q.setCosmetic(false);
  switch (pen.style) {
    case model::PenDash:
      q.setStyle(Qt::DashLine);
      break;
    case model::PenDot:
      q.setStyle(Qt::DotLine);
      break;
    case model::PenDashDot:
      q.setStyle(Qt::DashDotLine);
      break;
    case model::PenDashDotDot:
      q.setStyle(Qt::DashDotDotLine);
      break;
    default:
      q.setStyle(Qt::SolidLine);
      break;
  }
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  return q;
}

void QtDrawContext::Polyline(std::span<const model::LPoint> points) {
  if (!painter_ || points.size() < 2) return;
  const WorldToDeviceMap map = mapping_.DeviceMap();
  polygon_.resize(static_cast<qsizetype>(points.size()));
  MapToDevice(
      map, points, [](model::LPoint p) { return p; }, polygon_.data());
  StrokePolygon();
}

void QtDrawContext::WorldPolyline(std::span<const model::FPoint> points) {
  // Straight from centimetres to the device in one pass over the points, without the
  // logical copy the default makes; the points still pass through logical units.
  if (!painter_ || points.size() < 2) return;
  const WorldToDeviceMap map = mapping_.DeviceMap();
  polygon_.resize(static_cast<qsizetype>(points.size()));
  MapToDevice(
      map, points, [](model::FPoint p) { return model::ToLogical(p); }, polygon_.data());
  StrokePolygon();
}

void QtDrawContext::StrokePolygon() {
  if (polylinePenScale_ != mapping_.Scale() || !(polylinePenFor_ == pen_)) {
    polylinePen_ = ToQPen(pen_);
    polylinePenFor_ = pen_;
    polylinePenScale_ = mapping_.Scale();
  }
  // Anyone may have set another pen or brush on the painter since; comparing is cheap
  // (the painter's copy shares the cached pen's data when nothing changed).
  if (painter_->pen() != polylinePen_) painter_->setPen(polylinePen_);
  if (painter_->brush().style() != Qt::NoBrush) painter_->setBrush(Qt::NoBrush);
  painter_->drawPolyline(polygon_);
}

void QtDrawContext::FilledRect(model::LPoint a, model::LPoint b, const model::Pen& pen,
                               std::uint32_t fill) {
  if (!painter_) return;
  const QRectF r = QRectF(ToDevice(a), ToDevice(b)).normalized();
  painter_->setPen(ToQPen(pen));
  painter_->setBrush(ToQColor(fill));
  painter_->drawRect(r);
  painter_->setBrush(Qt::NoBrush);
}

void QtDrawContext::FillPolygons(std::span<const std::span<const model::LPoint>> polygons,
                                 std::uint32_t color) {
  if (!painter_) return;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (const auto& polygon : polygons) {
    if (polygon.size() < 2) continue;
    QPolygonF q;
    q.reserve(static_cast<qsizetype>(polygon.size()));
    for (const model::LPoint& p : polygon) q.append(ToDevice(p));
    path.addPolygon(q);
    path.closeSubpath();
  }
  painter_->fillPath(path, ToQColor(color));
}

double QtDrawContext::WorldToPixels(double centimetres) const {
  return centimetres * mapping_.Scale();
}

double QtDrawContext::PixelsToLogical(double pixels) const {
  return pixels / mapping_.Scale() * 10000.0;
}

model::DeviceRect QtDrawContext::WorldToDevice(const model::FRect& world) const {
  return mapping_.WorldToDevice(world);
}

void QtDrawContext::DrawPicture(const model::DecodedPicture& picture,
                                const model::DeviceRect& rect) {
  if (!painter_ || picture.width <= 0 || picture.height <= 0) return;
  const auto needed =
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  if (picture.pixels.size() < needed) return;
  const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                     picture.height, picture.width * 4, QImage::Format_ARGB32);
  painter_->drawImage(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                      image);
}

double QtDrawContext::DevicePixelsPerInchX() const {
  if (painter_ && painter_->device()) return painter_->device()->logicalDpiX();
  return 96.0;
}

}  // namespace kerf::editor
