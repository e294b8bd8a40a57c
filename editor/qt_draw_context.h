// The model's drawing context over a QPainter: logical units of 0.0001 cm are mapped
// through the view's mapping into device-independent pixels, so pen widths and node
// marks keep their stated size on any device pixel ratio.
#pragma once

#include <functional>

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include "editor/view_mapping.h"
#include "model/draw_context.h"

namespace kerf::editor {

QColor ToQColor(std::uint32_t color);  // 0x00BBGGRR

class QtDrawContext : public model::CDrawContext {
 public:
  explicit QtDrawContext(const ViewMapping& mapping) : mapping_(mapping) {}

  // Not owned; set before each paint and cleared after it.
  void SetPainter(QPainter* painter) { painter_ = painter; }
  QPainter* Painter() const { return painter_; }
  // Inverts what lies below instead of painting a colour: drawing the same rubber band
  // twice leaves the picture as it was. Needs a raster device (QImage, widget backing).
  void SetInverted(bool inverted);

  void SetPen(const model::Pen& pen) override { pen_ = pen; }
  model::Pen GetPen() const override { return pen_; }
  void Polyline(std::span<const model::LPoint> points) override;
  void WorldPolyline(std::span<const model::FPoint> points) override;
  void FilledRect(model::LPoint a, model::LPoint b, const model::Pen& pen,
                  std::uint32_t fill) override;
  void FillPolygons(std::span<const std::span<const model::LPoint>> polygons,
                    std::uint32_t color) override;
  double WorldToPixels(double centimetres) const override;
  double PixelsToLogical(double pixels) const override;
  model::DeviceRect WorldToDevice(const model::FRect& world) const override;
  void DrawPicture(const model::DecodedPicture& picture, const model::DeviceRect& rect) override;
  double DevicePixelsPerInchX() const override;
  Notifier* DrawingNotifier() const override { return drawingNotifier_; }
  // Where elements report failures met while drawing; null: their own notifier.
  void SetDrawingNotifier(Notifier* notifier) { drawingNotifier_ = notifier; }

  QPointF ToDevice(model::LPoint p) const;
  // The QPen of a model pen: width from logical units to pixels, at least one pixel.
  QPen ToQPen(const model::Pen& pen) const;

 private:
  const ViewMapping& mapping_;
  QPainter* painter_ = nullptr;
  model::Pen pen_;
  // The last QPen made for Polyline, with the pen and scale it was made for: a repaint
  // draws thousands of polylines with a handful of pens, and making the QPen and setting
  // it on the painter each time cost more than drawing many of the lines.
  QPen polylinePen_;
  model::Pen polylinePenFor_;
  double polylinePenScale_ = -1.0;
  // Strokes polygon_ (already in device pixels) with the current pen.
  void StrokePolygon();

  QPolygonF polygon_;  // reused, so that each polyline does not allocate its own
  bool inverted_ = false;
  Notifier* drawingNotifier_ = nullptr;
};

}  // namespace kerf::editor
