// Polyline, node mark and pen width over the drawing context; see draw_routines.h.
#include "model/draw_routines.h"

#include <cmath>
#include <limits>
#include <vector>

namespace kerf::model {

// Turns world centimetres and point sizes into what the drawing context takes. A path goes from
// DrawPolyline through WorldPolyline, where ToLogical converts each point, and on to Polyline;
// node marks and pen widths use the context's own pixel scale.
void CDrawContext::WorldPolyline(std::span<const FPoint> points) {
  std::vector<LPoint> logical;
  logical.reserve(points.size());
  for (const FPoint& p : points) logical.push_back(ToLogical(p));
  Polyline(logical);
}

void DrawPolyline(CDrawContext& context, std::span<const FPoint> points) {
  if (points.size() < 2) return;
  context.WorldPolyline(points);
}

void DrawNodeMark(CDrawContext& context, FPoint point, int size) {
  const LPoint centre = ToLogical(point);
  // Held in 64 bits so that adding it to a saturated centre cannot overflow: 2147483647 + 40 is
  // clamped back to 2147483647.
  const auto s = static_cast<std::int64_t>(std::lround(context.PixelsToLogical(size)));
  auto clamp = [](std::int64_t v) {
    constexpr std::int64_t Lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < Lo ? Lo : (v > Hi ? Hi : v));
  };
  const LPoint a{clamp(centre.x - s), clamp(centre.y - s)};
  const LPoint b{clamp(centre.x + s), clamp(centre.y + s)};
  context.FilledRect(a, b, Pen{PenSolid, 1, NodeMarkOutline}, NodeMarkFill);
}

std::int32_t PenWidth(const CDrawContext& context, float widthPoints) {
  // Written as a negated test so that NaN also takes the thinnest width.
  if (!(widthPoints >= 0.3f)) return 1;
  const double pixels = context.WorldToPixels(widthPoints * CentimetresPerPoint);
  // Whole device pixels; a huge width from a damaged file is held to a sane maximum.
  const double whole = std::fmin(std::fmax(std::trunc(pixels), 1.0), 10000.0);
  // Truncating first keeps the stroke on whole pixels: 2.7 becomes 2 and 0.4 becomes 1 before
  // conversion back.
  const double logical = std::round(context.PixelsToLogical(whole));
  if (!(logical >= 1.0)) return 1;
  return static_cast<std::int32_t>(std::fmin(logical, 1.0e9));
}

}  // namespace kerf::model
