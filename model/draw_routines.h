// The three routines through which elements reach a drawing context: a polyline in world
// centimetres, the square node mark of a selected element, and a pen width in points.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "model/draw_context.h"
#include "model/geometry_types.h"

namespace kerf::model {

// World centimetres to logical units (0.0001 cm), truncated towards zero. Values beyond
// the 32-bit range saturate and NaN maps to 0, so damaged coordinates cannot overflow.
// Inline: a repaint converts every point of every path drawn.
inline std::int32_t ToLogical(float centimetres) {
  const double logical = static_cast<double>(centimetres) * 10000.0;
  // Between -2^31 - 1 and 2^31 (both excluded) the conversion itself truncates towards
  // zero, as std::trunc would, and values at the ends of that range truncate to the limits.
  if (logical > -2147483649.0 && logical < 2147483648.0) return static_cast<std::int32_t>(logical);
  if (std::isnan(logical)) return 0;
  return logical < 0 ? std::numeric_limits<std::int32_t>::min()
                     : std::numeric_limits<std::int32_t>::max();
}
inline LPoint ToLogical(FPoint point) {
  return {ToLogical(point.x), ToLogical(point.y)};
}

// One polyline with the pen already selected; fewer than two points draw nothing.
// Goes through the context's WorldPolyline.
void DrawPolyline(CDrawContext& context, std::span<const FPoint> points);

// Grey one-pixel outline, blue fill, `size` device pixels from the node on each side.
void DrawNodeMark(CDrawContext& context, FPoint point, int size = 4);

inline constexpr std::uint32_t NodeMarkOutline = Rgb(128, 128, 128);
inline constexpr std::uint32_t NodeMarkFill = Rgb(0, 0, 255);

// Pen width in logical units for a line width in points: 1 (the thinnest line) below
// 0.3 pt, else the width on screen in whole pixels (at least 1) in logical units.
std::int32_t PenWidth(const CDrawContext& context, float widthPoints);

inline constexpr double CentimetresPerPoint = 0.035278;

}  // namespace kerf::model
