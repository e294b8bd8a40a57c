// The mapping between world centimetres (y up) and the device pixels of a view's client
// area (y down): the fitted full area, the visible area and the scrollable canvas. Kept
// free of painting so that zoom, scroll and snapping arithmetic can be tested alone.
#pragma once

#include <algorithm>
#include <cmath>

#include <QPoint>
#include <QPointF>
#include <QRect>

#include "model/draw_context.h"
#include "model/geometry_types.h"

namespace kerf::editor {

using model::DeviceRect;
using model::FPoint;
using model::FRect;

inline double Width(const FRect& r) {
  return static_cast<double>(r.maxX) - r.minX;
}
inline double Height(const FRect& r) {
  return static_cast<double>(r.maxY) - r.minY;
}
inline int Width(const DeviceRect& r) {
  return r.right - r.left;
}
inline int Height(const DeviceRect& r) {
  return r.bottom - r.top;
}
// The same rectangle for Qt, corners put in order.
inline QRect ToQRect(const DeviceRect& r) {
  return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
               QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom)));
}

// `world` stretched about its centre to the aspect ratio of `client`; the side that is
// relatively too short grows.
FRect StretchToAspect(const DeviceRect& client, const FRect& world);

// One scroll bar's state: range, page size and position.
struct ScrollState {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int position = 0;

  friend bool operator==(const ScrollState&, const ScrollState&) = default;
};

// World to device as ViewMapping::WorldToDeviceF computes it, with the view's numbers
// read once: painting maps millions of points, and this is the very arithmetic, in the
// same order, so every point lands on the same bits.
struct WorldToDeviceMap {
  bool valid = false;  // a visible area of no width or height maps everything to the corner
  double left = 0, top = 0, width = 0, height = 0;
  double minX = 0, maxY = 0, visibleWidth = 1, visibleHeight = 1;

  QPointF operator()(double x, double y) const {
    if (!valid) return QPointF(left, top);
    return QPointF(left + width * (x - minX) / visibleWidth,
                   top + height * (maxY - y) / visibleHeight);
  }
};

class ViewMapping {
 public:
  // Fits `world` into the client: full and visible area become the stretched rectangle.
  void FitAll(const DeviceRect& client, const FRect& world);
  // Shows `world` (stretched) in the client; the full area stays, the canvas follows.
  void ShowRect(const DeviceRect& client, const FRect& world);
  // Full and visible area without touching the canvas (printing).
  void SetFull(const DeviceRect& client, const FRect& world);

  FPoint DeviceToWorld(QPointF p) const;
  QPoint WorldToDevice(FPoint q) const;
  // The device position as a real number, for painting without rounding twice.
  QPointF WorldToDeviceF(double x, double y) const { return DeviceMap()(x, y); }
  WorldToDeviceMap DeviceMap() const;
  DeviceRect WorldToDevice(const FRect& world) const;
  FRect DeviceToWorld(const DeviceRect& rect) const;
  double PixelsToWorld(double pixels) const;
  int WorldToPixels(double centimetres) const;
  double Scale() const;  // device pixels per centimetre

  int HorizontalPosition() const;
  int VerticalPosition() const;
  ScrollState HorizontalState() const;
  ScrollState VerticalState() const;

  bool IsValid() const { return valid_; }
  const DeviceRect& Client() const { return client_; }
  const DeviceRect& Canvas() const { return canvas_; }
  const FRect& Visible() const { return visible_; }
  const FRect& Full() const { return full_; }

  // Moves the visible area by a world offset (pan and scroll); the canvas stays.
  void ShiftVisible(double dx, double dy);

 private:
  bool valid_ = false;
  DeviceRect client_;
  DeviceRect clientCopy_;
  DeviceRect canvas_;
  FRect visible_;
  FRect full_;
};

inline bool SamePoint(FPoint a, FPoint b, float tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

}  // namespace kerf::editor
