// The view's world-to-device mapping; see view_mapping.h. Arithmetic is double and
// results are rounded toward zero where the device needs whole pixels.
#include "editor/view_mapping.h"

#include <cmath>

namespace kerf::editor {

// Keeps three rectangles in step: the full world area, the visible part of it and a pixel canvas
// that stands for the full area at the current zoom. FitAll or SetFull sets the full area first;
// ShowRect then zooms within it and ShiftVisible pans. Point conversions use only the client and
// visible rectangles, while scroll positions also need the full area and canvas. World y grows
// upwards and device y downwards, so vertical formulas start from maxY.
FRect StretchToAspect(const DeviceRect& client, const FRect& world) {
  const double cw = std::abs(Width(client));
  const double ch = std::abs(Height(client));
  double w = std::abs(Width(world));
  double h = std::abs(Height(world));
  if (cw <= 0 || ch <= 0 || w <= 0 || h <= 0) return world;
  // Already of the client's shape: kept exactly, so that stepping back through the view
  // history returns to the very same area.
  if (std::abs(w / h - cw / ch) <= 1e-7 * (cw / ch)) return world;
  const double cx = (static_cast<double>(world.minX) + world.maxX) / 2;
  const double cy = (static_cast<double>(world.minY) + world.maxY) / 2;
  // Only the short side grows, so all of `world` stays in view. A 10 by 10 area in a 200 by 100
  // client becomes 20 by 10, running from -5 to 15 if it began at 0.
  if (w / h < cw / ch) {
    w = h * cw / ch;
  } else {
    h = w * ch / cw;
  }
  return FRect{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2),
               static_cast<float>(cx + w / 2), static_cast<float>(cy + h / 2)};
}

void ViewMapping::FitAll(const DeviceRect& client, const FRect& world) {
  const FRect stretched = StretchToAspect(client, world);
  full_ = visible_ = stretched;
  client_ = clientCopy_ = client;
  canvas_ = client;
  valid_ = true;
}

void ViewMapping::ShowRect(const DeviceRect& client, const FRect& world) {
  visible_ = StretchToAspect(client, world);
  client_ = clientCopy_ = client;
  const double vw = std::abs(Width(visible_));
  const double vh = std::abs(Height(visible_));
  canvas_.left = client.left;
  canvas_.top = client.top;
  // The canvas is larger than the client by the ratio of full to visible size: 800 pixels showing
  // 10 of 40 cm give a canvas 3200 wide.
  canvas_.right = vw > 0
                      ? client.left + static_cast<int>(Width(client) * std::abs(Width(full_)) / vw)
                      : client.right;
  canvas_.bottom =
      vh > 0 ? client.top + static_cast<int>(Height(client) * std::abs(Height(full_)) / vh)
             : client.bottom;
}

// Leaves the same state as FitAll: the canvas becomes the client, so nothing is left to scroll.
void ViewMapping::SetFull(const DeviceRect& client, const FRect& world) {
  full_ = visible_ = StretchToAspect(client, world);
  client_ = clientCopy_ = client;
  canvas_ = client;
  valid_ = true;
}

double ViewMapping::Scale() const {
  // Width alone is enough, as stretching gives both axes the same scale.
  const double vw = std::abs(Width(visible_));
  return vw > 0 ? std::abs(Width(client_)) / vw : 1.0;
}

FPoint ViewMapping::DeviceToWorld(QPointF p) const {
  const double cw = std::abs(Width(client_));
  const double ch = std::abs(Height(client_));
  if (cw <= 0 || ch <= 0) return {visible_.minX, visible_.maxY};
  const double x = visible_.minX + std::abs(Width(visible_)) * (p.x() - client_.left) / cw;
  // With 400 pixels showing y from 0 to 10, pixel 100 is 10 - 10 * 100 / 400 = 7.5.
  const double y = visible_.maxY - std::abs(Height(visible_)) * (p.y() - client_.top) / ch;
  return {static_cast<float>(x), static_cast<float>(y)};
}

WorldToDeviceMap ViewMapping::DeviceMap() const {
  WorldToDeviceMap map;
  const double vw = std::abs(Width(visible_));
  const double vh = std::abs(Height(visible_));
  map.left = client_.left;
  map.top = client_.top;
  // The corner is already set, so the invalid map still sends every point there.
  if (vw <= 0 || vh <= 0) return map;
  map.valid = true;
  map.width = std::abs(Width(client_));
  map.height = std::abs(Height(client_));
  map.minX = visible_.minX;
  map.maxY = visible_.maxY;
  map.visibleWidth = vw;
  map.visibleHeight = vh;
  return map;
}

// Limits the value before the cast, since converting a double outside int's range is undefined.
// Infinity and NaN give 0 instead of a limit; 3.9 gives 3 and -3.9 gives -3.
static int TruncToInt(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

QPoint ViewMapping::WorldToDevice(FPoint q) const {
  const QPointF d = WorldToDeviceF(q.x, q.y);
  return QPoint(TruncToInt(d.x()), TruncToInt(d.y()));
}

DeviceRect ViewMapping::WorldToDevice(const FRect& world) const {
  // The top left device corner comes from minX and maxY; the min and max below also order a
  // rectangle given with its corners swapped.
  const QPoint a = WorldToDevice(FPoint{world.minX, world.maxY});
  const QPoint b = WorldToDevice(FPoint{world.maxX, world.minY});
  return DeviceRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                    std::max(a.y(), b.y())};
}

FRect ViewMapping::DeviceToWorld(const DeviceRect& rect) const {
  const FPoint a = DeviceToWorld(QPointF(rect.left, rect.top));
  const FPoint b = DeviceToWorld(QPointF(rect.right, rect.bottom));
  return FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

double ViewMapping::PixelsToWorld(double pixels) const {
  const double cw = std::abs(Width(client_));
  return cw > 0 ? std::abs(Width(visible_)) * pixels / cw : 0.0;
}

// Converts a length, not a position, and drops the fraction: at 40 pixels per centimetre, 0.04 cm
// is 1.6 and gives 1.
int ViewMapping::WorldToPixels(double centimetres) const {
  const double vw = std::abs(Width(visible_));
  return vw > 0 ? TruncToInt(std::abs(Width(client_)) * centimetres / vw) : 0;
}

int ViewMapping::HorizontalPosition() const {
  const double fw = std::abs(Width(full_));
  if (fw <= 0) return canvas_.left;
  // The visible area's offset as a share of the full width, scaled to the canvas: 10 of 40 cm on a
  // 3200-pixel canvas is 800.
  return canvas_.left + TruncToInt(std::abs(Width(canvas_)) * (visible_.minX - full_.minX) / fw);
}

int ViewMapping::VerticalPosition() const {
  const double fh = std::abs(Height(full_));
  if (fh <= 0) return canvas_.top;
  // Measured down from the top edge, so moving the visible area up lowers the position.
  return canvas_.top + TruncToInt(std::abs(Height(canvas_)) * (full_.maxY - visible_.maxY) / fh);
}

ScrollState ViewMapping::HorizontalState() const {
  return {canvas_.left, canvas_.right, Width(client_), HorizontalPosition()};
}

ScrollState ViewMapping::VerticalState() const {
  return {canvas_.top, canvas_.bottom, Height(client_), VerticalPosition()};
}

// Nothing holds the result inside the full area. The canvas can stay because the visible size,
// which sets the zoom, does not change.
void ViewMapping::ShiftVisible(double dx, double dy) {
  visible_.minX = static_cast<float>(visible_.minX + dx);
  visible_.maxX = static_cast<float>(visible_.maxX + dx);
  visible_.minY = static_cast<float>(visible_.minY + dy);
  visible_.maxY = static_cast<float>(visible_.maxY + dy);
}

}  // namespace kerf::editor
