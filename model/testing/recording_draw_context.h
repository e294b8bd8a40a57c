// A drawing context that draws nothing and remembers every call, for tests of anything
// that draws: pens, polylines (with the pen they were drawn with), filled rectangles
// (node marks), filled polygons and repaint requests. Its mapping is fixed and simple.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/draw_context.h"

namespace kerf::model::testing {

class RecordingDrawContext : public CDrawContext {
 public:
  enum class Kind { SetPen, Polyline, FilledRect, FillPolygons };

  struct Call {
    Kind kind = Kind::SetPen;
    Pen pen;  // SetPen: the new pen; Polyline: the pen in use; FilledRect: outline
    std::vector<LPoint> points;                 // Polyline: its points; FilledRect: the two corners
    std::vector<std::vector<LPoint>> polygons;  // FillPolygons
    std::uint32_t color = 0;                    // FilledRect: fill; FillPolygons: colour
  };

  // `pixelsPerCentimetre` device pixels cover one world centimetre; the device's y axis
  // points down, with world y = 0 at device row 0.
  explicit RecordingDrawContext(double pixelsPerCentimetre = 100.0)
      : pixelsPerCentimetre_(pixelsPerCentimetre) {}

  void SetPen(const Pen& pen) override;
  Pen GetPen() const override { return pen_; }
  void Polyline(std::span<const LPoint> points) override;
  void FilledRect(LPoint a, LPoint b, const Pen& pen, std::uint32_t fill) override;
  void FillPolygons(std::span<const std::span<const LPoint>> polygons,
                    std::uint32_t color) override;
  double WorldToPixels(double centimetres) const override;
  double PixelsToLogical(double pixels) const override;
  DeviceRect WorldToDevice(const FRect& world) const override;

  std::vector<Call> calls;

  // The calls of one kind, in order.
  std::vector<Call> Of(Kind kind) const;
  void Reset() { calls.clear(); }

 private:
  double pixelsPerCentimetre_;
  Pen pen_;
};

}  // namespace kerf::model::testing
