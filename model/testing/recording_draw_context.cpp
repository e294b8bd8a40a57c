// The recording drawing context; see recording_draw_context.h.
#include "model/testing/recording_draw_context.h"

#include <cmath>

namespace kerf::model::testing {

// Stores each drawing call as a Call in `calls`, in the order made, copying the points because a
// span only views the caller's memory. SetPen also keeps the pen, which later Polyline calls
// carry; Reset empties `calls` but leaves that pen in place.
void RecordingDrawContext::SetPen(const Pen& pen) {
  pen_ = pen;
  Call call;
  call.kind = Kind::SetPen;
  call.pen = pen;
  calls.push_back(std::move(call));
}

void RecordingDrawContext::Polyline(std::span<const LPoint> points) {
  Call call;
  call.kind = Kind::Polyline;
  call.pen = pen_;
  call.points.assign(points.begin(), points.end());
  calls.push_back(std::move(call));
}

void RecordingDrawContext::FilledRect(LPoint a, LPoint b, const Pen& pen, std::uint32_t fill) {
  Call call;
  call.kind = Kind::FilledRect;
  // The pen passed in is recorded; the current one stays as it was.
  call.pen = pen;
  call.points = {a, b};
  call.color = fill;
  calls.push_back(std::move(call));
}

void RecordingDrawContext::FillPolygons(std::span<const std::span<const LPoint>> polygons,
                                        std::uint32_t color) {
  Call call;
  call.kind = Kind::FillPolygons;
  for (const auto& polygon : polygons) call.polygons.emplace_back(polygon.begin(), polygon.end());
  call.color = color;
  calls.push_back(std::move(call));
}

double RecordingDrawContext::WorldToPixels(double centimetres) const {
  return centimetres * pixelsPerCentimetre_;
}

double RecordingDrawContext::PixelsToLogical(double pixels) const {
  // At 100 pixels per centimetre, 1 pixel is 100 logical units.
  return pixels * 10000.0 / pixelsPerCentimetre_;
}

DeviceRect RecordingDrawContext::WorldToDevice(const FRect& world) const {
  const double k = pixelsPerCentimetre_;
  // Rounds outward, and the flip turns maxY into the top row: at 100, x 0.125 to 1.0625 and y
  // 0.125 to 2 give 12, -200, 107, -12.
  return DeviceRect{
      static_cast<int>(std::floor(world.minX * k)), static_cast<int>(std::floor(-world.maxY * k)),
      static_cast<int>(std::ceil(world.maxX * k)), static_cast<int>(std::ceil(-world.minY * k))};
}

std::vector<RecordingDrawContext::Call> RecordingDrawContext::Of(Kind kind) const {
  std::vector<Call> out;
  for (const Call& call : calls) {
    if (call.kind == kind) out.push_back(call);
  }
  return out;
}

}  // namespace kerf::model::testing
