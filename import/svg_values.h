// The small value grammars of SVG attributes: lengths with units, transform lists,
// colours and inline style declarations. Lengths come back in millimetres.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "import/svg_path_data.h"

namespace kerf::import::svg {

inline constexpr double MillimetresPerPixel = 25.4 / 96.0;

// An affine map: x' = a x + c y + e, y' = b x + d y + f (SVG's matrix(a b c d e f)).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  double Determinant() const { return a * d - b * c; }
  // this ∘ other: other applies first.
  Affine Then(const Affine& outer) const;
  static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
};

// A transform attribute or CSS transform property; nullopt when it is malformed (the
// transform is then ignored). Angles may carry CSS units (deg, rad, grad, turn), lengths px.
std::optional<Affine> ParseTransform(std::string_view text);

// What relative lengths are measured against, in user units.
struct LengthBasis {
  double percentOf = 0.0;       // what 100 % is
  double fontSize = 16.0;       // the element's font size: em, ex, ch
  double rootFontSize = 16.0;   // rem
  Vec2 viewport{100.0, 100.0};  // the root viewport: vw, vh, vmin, vmax
};

// A length in user units: plain numbers and px are user units, absolute units (Q too)
// convert at 96 px per inch, em is the font size, ex and ch half of it (CSS's measure when
// the font's own is not at hand), and the rest are fractions of the basis.
std::optional<double> ParseLength(std::string_view text, const LengthBasis& basis);
// The same with a 16 px font and a percentage of `percentOf`.
std::optional<double> ParseLength(std::string_view text, double percentOf = 0.0);
// A length of the root's width or height in millimetres (plain numbers are px).
std::optional<double> ParseLengthMm(std::string_view text);

// 0x00BBGGRR, as elements keep colours; nullopt for "none", unknown names and bad text.
std::optional<std::uint32_t> ParseColor(std::string_view text);

// The value of `property` in an inline style ("fill:none;display:none"), if declared.
std::optional<std::string> StyleProperty(std::string_view style, std::string_view property);

std::string_view Trim(std::string_view text);

// A double as the float elements store, infinite when it is out of the float's range
// (a plain conversion would be undefined there); callers drop what is not finite.
inline float ToFloat(double value) {
  constexpr double Largest = 3.4028234663852886e38;
  if (value > Largest) return std::numeric_limits<float>::infinity();
  if (value < -Largest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace kerf::import::svg
