// What lettering asks of the platform's font rasteriser: a font made from a logical
// font record, and per character its native outline (polygons of line, quadratic and
// cubic records in 16.16 fixed point, y up), its advance width and the font's descent.
// platform/ implements it; tests may use the real implementation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lettering/log_font.h"

namespace kerf::lettering {

// 16.16 fixed-point coordinates; the integer part is value >> 16 (rounding down).
struct FixedPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(FixedPoint, FixedPoint) = default;
};

enum CurveKind : std::int16_t {
  CurveLine = 1,     // straight segments to each point
  CurveQSpline = 2,  // quadratic B-spline: on-curve midpoints between controls are implied
  CurveCSpline = 3,  // cubic Bezier segments: control, control, end per segment
};

struct NativeCurve {
  std::int16_t kind = CurveLine;
  std::vector<FixedPoint> points;
};

// One closed contour: its start point, then records that lead back towards it.
struct NativePolygon {
  FixedPoint start;
  std::vector<NativeCurve> curves;
};

struct NativeGlyph {
  std::vector<NativePolygon> polygons;
  std::int32_t blackBoxWidth = 0;
  std::int32_t blackBoxHeight = 0;
};

// 2x2 transform of 16.16 numbers, applied to outlines after the font's own scaling.
struct FixedMatrix {
  std::int32_t m11 = 1 << 16;
  std::int32_t m12 = 0;
  std::int32_t m21 = 0;
  std::int32_t m22 = 1 << 16;
};

// A font selected for one layout. Codes are text character codes: one byte, or a
// two-byte character as lead * 256 + trail.
class RasterFont {
 public:
  virtual ~RasterFont() = default;
  // The outline at the requested size, turned counter-clockwise by the escapement.
  // A character without outline (a space) succeeds with no polygons.
  virtual bool GetOutline(std::uint32_t code, const FixedMatrix& transform, NativeGlyph& out) = 0;
  // Whether the outline just obtained came from the font's own face. Only such a glyph
  // depends on nothing but the font record and the code; one from a fallback face may
  // depend on which fallbacks the characters before it brought in.
  virtual bool LastOutlineFromOwnFace() const { return false; }
  // The unturned advance width in device units.
  virtual bool GetAdvanceWidth(std::uint32_t code, std::int32_t& width) = 0;
  virtual std::int32_t Descent() const = 0;
  // Tenths of a degree, as the font was created.
  virtual std::int32_t Escapement() const = 0;
};

class FontRasteriser {
 public:
  virtual ~FontRasteriser() = default;
  // nullptr when no face can serve the record.
  virtual std::unique_ptr<RasterFont> CreateFont(const LogFont& font) = 0;
};

}  // namespace kerf::lettering
