// The drawing surface every element draws on. The view implements it with QPainter,
// tests with a recorder; elements never see the real device.
//
// Elements hand over logical coordinates: one logical unit is 0.0001 cm, so a world
// coordinate x becomes trunc(x * 10000). The context owns the mapping from logical
// units to device pixels (zoom, scroll, y direction).
#pragma once

#include <cstdint>
#include <span>

#include "model/geometry_types.h"
#include "model/notifier.h"

namespace kerf::model {

struct DecodedPicture;

struct LPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(LPoint, LPoint) = default;
};

// Device pixels, y down, right and bottom exclusive.
struct DeviceRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// Pen styles are the line types of elements: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
enum PenStyle : int { PenSolid = 0, PenDash = 1, PenDot = 2, PenDashDot = 3, PenDashDotDot = 4 };

struct Pen {
  int style = PenSolid;
  std::int32_t width = 1;   // logical units; 1 means the thinnest line the device draws
  std::uint32_t color = 0;  // 0x00BBGGRR

  friend bool operator==(const Pen&, const Pen&) = default;
};

// Colours as elements store them: red in the low byte.
constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

class CDrawContext {
 public:
  virtual ~CDrawContext() = default;

  virtual void SetPen(const Pen& pen) = 0;
  virtual Pen GetPen() const = 0;

  // One connected polyline with the current pen.
  virtual void Polyline(std::span<const LPoint> points) = 0;

  // The same polyline from world centimetres, each point truncated to logical units first
  // (see ToLogical in draw_routines.h). This default converts and calls Polyline; a
  // context that paints many points may convert them on its own way to the device.
  virtual void WorldPolyline(std::span<const FPoint> points);

  // An axis-aligned rectangle between two logical corners, outlined with `pen` and
  // filled with `fill`; the current pen is left as it was.
  virtual void FilledRect(LPoint a, LPoint b, const Pen& pen, std::uint32_t fill) = 0;

  // Filled polygons (closed automatically, alternate fill) in `color`; lettering
  // draws its outlines this way.
  virtual void FillPolygons(std::span<const std::span<const LPoint>> polygons,
                            std::uint32_t color) = 0;

  // Lengths between the world and the device: how many device pixels a world length
  // in centimetres covers, and how many logical units a number of device pixels covers.
  virtual double WorldToPixels(double centimetres) const = 0;
  virtual double PixelsToLogical(double pixels) const = 0;

  virtual DeviceRect WorldToDevice(const FRect& world) const = 0;

  // A decoded picture stretched over a device rectangle. Contexts that show no
  // pictures (recorders of pen strokes, the cutter) keep this default.
  virtual void DrawPicture(const DecodedPicture& picture, const DeviceRect& rect) {
    (void)picture;
    (void)rect;
  }

  // Horizontal pixels per inch of the device; printing scales pictures by it.
  virtual double DevicePixelsPerInchX() const { return 96.0; }

  // Where an element reports a failure found while drawing (a stroke font that cannot
  // be read); null: where it reports otherwise. A view collects them during its paint
  // and shows each once afterwards, rather than one message box per element.
  virtual Notifier* DrawingNotifier() const { return nullptr; }
};

}  // namespace kerf::model
