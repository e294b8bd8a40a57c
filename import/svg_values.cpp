// Parsers of SVG attribute values; see svg_values.h.
#include "import/svg_values.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace kerf::import::svg {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The leading number of `text` and what follows it.
std::optional<double> LeadingNumber(std::string_view text, std::string_view* rest) {
  std::size_t first = 0;
  // std::from_chars takes a minus sign but no plus sign, so a plus is stepped over here.
  if (!text.empty() && text[0] == '+') first = 1;
  double value = 0.0;
  const auto result = std::from_chars(text.data() + first, text.data() + text.size(), value);
  // Numbers too large for a double come back as an error, while the words "inf" and "nan" parse
  // and are refused by the finite test. On failure *rest is left unset, so callers must check the
  // result first. In "2em" the e has no digits after it, so the value is 2 and the rest "em".
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  *rest = text.substr(static_cast<std::size_t>(result.ptr - text.data()));
  return value;
}

// Numbers of one transform function's argument list.
std::optional<std::vector<double>> Arguments(std::string_view text) {
  std::vector<double> values;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ','))
      ++i;
    if (i >= text.size()) break;
    std::string_view rest;
    auto value = LeadingNumber(text.substr(i), &rest);
    // This is also where an unlisted unit ends the parse: in "5mm" the 5 is stored, then the next
    // round finds "mm" where a number should be.
    if (!value) return std::nullopt;
    // The CSS property writes units: angles become degrees, lengths stay user units.
    static constexpr std::array<std::pair<std::string_view, double>, 5> Units{
        {{"deg", 1.0},
         {"grad", 0.9},
         {"rad", 180.0 / std::numbers::pi},
         {"turn", 360.0},
         {"px", 1.0}}};
    // "0.5turn" becomes 180 and "100grad" becomes 90, so TransformFunction sees degrees whatever
    // the unit.
    for (const auto& [unit, factor] : Units) {
      if (rest.starts_with(unit)) {
        *value *= factor;
        rest.remove_prefix(unit.size());
        break;
      }
    }
    values.push_back(*value);
    // rest is a tail of text, so the difference in length is the position just after the number
    // and its unit.
    i = text.size() - rest.size();
  }
  return values;
}

// The argument count must fit the function exactly, else there is no result and ParseTransform
// refuses the whole attribute. A lone translate value leaves y unmoved, while a lone scale value
// applies to both axes.
std::optional<Affine> TransformFunction(std::string_view name, const std::vector<double>& v) {
  constexpr double Radians = std::numbers::pi / 180.0;
  const std::size_t n = v.size();
  if (name == "matrix" && n == 6) return Affine{v[0], v[1], v[2], v[3], v[4], v[5]};
  if (name == "translate" && (n == 1 || n == 2)) return Affine::Translate(v[0], n == 2 ? v[1] : 0);
  if (name == "scale" && (n == 1 || n == 2)) return Affine::Scale(v[0], n == 2 ? v[1] : v[0]);
  if (name == "rotate" && (n == 1 || n == 3)) {
    const double c = std::cos(v[0] * Radians), s = std::sin(v[0] * Radians);
    // The first two values are the image of (1, 0), the next two that of (0, 1): a turn by 90
    // takes (1, 0) to (0, 1).
    const Affine turn{c, s, -s, c, 0, 0};
    if (n == 1) return turn;
    // Moves the pivot to the origin, turns, and moves it back, so the pivot itself stays put: with
    // "rotate(90 10 0)" the point (10, 0) goes to (0, 0) and returns to (10, 0).
    return Affine::Translate(-v[1], -v[2]).Then(turn).Then(Affine::Translate(v[1], v[2]));
  }
  if (name == "skewX" && n == 1) return Affine{1, 0, std::tan(v[0] * Radians), 1, 0, 0};
  if (name == "skewY" && n == 1) return Affine{1, std::tan(v[0] * Radians), 0, 1, 0, 0};
  return std::nullopt;
}

// The table keeps red in the high byte, unlike the colours ParseColor returns, so an entry must
// pass through FromRgb before use.
struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;  // 0xRRGGBB
};

// The basic keywords and the few extended ones design programs write.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"black", 0x000000},    {"white", 0xFFFFFF},     {"red", 0xFF0000},     {"lime", 0x00FF00},
    {"green", 0x008000},    {"blue", 0x0000FF},      {"yellow", 0xFFFF00},  {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF},     {"magenta", 0xFF00FF},   {"fuchsia", 0xFF00FF}, {"silver", 0xC0C0C0},
    {"gray", 0x808080},     {"grey", 0x808080},      {"maroon", 0x800000},  {"olive", 0x808000},
    {"purple", 0x800080},   {"teal", 0x008080},      {"navy", 0x000080},    {"orange", 0xFFA500},
    {"darkgray", 0xA9A9A9}, {"lightgray", 0xD3D3D3},
}};

// Red goes into the low byte: 255, 128, 0 gives 0x0080FF. Nothing is masked, so each channel must
// already lie within 0 to 255 or it would spill into its neighbour.
std::uint32_t FromRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (b << 16) | (g << 8) | r;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// The result applies this transform first and o second, and the order matters: scaling by 2 and
// then moving by 10 takes x = 1 to 12, while the reverse gives 22.
Affine Affine::Then(const Affine& o) const {
  return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
          o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

// The result is a view into the caller's characters and is valid only as long as they are.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// One malformed or unknown function voids the whole list, so a caller never gets a partly applied
// transform. Empty text yields the default Affine. "translate(10 0) scale(2)" takes x = 1 first to
// 2, then to 12.
std::optional<Affine> ParseTransform(std::string_view text) {
  Affine result;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ','))
      ++i;
    if (i >= text.size()) break;
    const std::size_t open = text.find('(', i);
    const std::size_t close = text.find(')', i);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
      return std::nullopt;
    const std::string_view name = Trim(text.substr(i, open - i));
    auto arguments = Arguments(text.substr(open + 1, close - open - 1));
    if (!arguments) return std::nullopt;
    auto step = TransformFunction(name, *arguments);
    if (!step) return std::nullopt;
    // The list reads outermost first: each later function applies before the earlier.
    result = step->Then(result);
    i = close + 1;
  }
  return result;
}

std::optional<double> ParseLength(std::string_view text, double percentOf) {
  LengthBasis basis;
  basis.percentOf = percentOf;
  return ParseLength(text, basis);
}

// The result is in user units, where a bare number equals px and 96 make an inch: "12pt" gives 16.
// Space before the unit is allowed, and unit names are matched with their case. An unknown unit
// gives no value rather than being read as px.
std::optional<double> ParseLength(std::string_view text, const LengthBasis& basis) {
  text = Trim(text);
  std::string_view unit;
  auto value = LeadingNumber(text, &unit);
  if (!value) return std::nullopt;
  unit = Trim(unit);
  const double mmToPx = 1.0 / MillimetresPerPixel;
  if (unit.empty() || unit == "px") return *value;
  if (unit == "mm") return *value * mmToPx;
  if (unit == "cm") return *value * 10.0 * mmToPx;
  if (unit == "in") return *value * 96.0;
  if (unit == "pt") return *value * 96.0 / 72.0;
  if (unit == "pc") return *value * 16.0;
  if (unit == "Q") return *value * 0.25 * mmToPx;
  if (unit == "em") return *value * basis.fontSize;
  // Both units count as half the font size, since no glyph measures are at hand: with a font size
  // of 16, "2ex" gives 16.
  if (unit == "ex" || unit == "ch") return *value * basis.fontSize / 2.0;
  if (unit == "rem") return *value * basis.rootFontSize;
  if (unit == "%") return *value * basis.percentOf / 100.0;
  // One percent of the viewport's width and height: for a viewport of 200 by 100, "10vmin" gives
  // 10 and "10vmax" 20.
  const double vw = basis.viewport.x / 100.0, vh = basis.viewport.y / 100.0;
  if (unit == "vw") return *value * vw;
  if (unit == "vh") return *value * vh;
  if (unit == "vmin") return *value * std::min(vw, vh);
  if (unit == "vmax") return *value * std::max(vw, vh);
  return std::nullopt;
}

std::optional<double> ParseLengthMm(std::string_view text) {
  auto px = ParseLength(text);
  if (!px) return std::nullopt;
  return *px * MillimetresPerPixel;
}

// No value means the text is no colour known here, which includes "none"; black is the valid value
// 0, so callers must test the optional and not the number.
std::optional<std::uint32_t> ParseColor(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text[0] == '#') {
    const std::string_view hex = text.substr(1);
    std::array<int, 6> digits{};
    if (hex.size() != 3 && hex.size() != 6) return std::nullopt;
    for (std::size_t i = 0; i < hex.size(); ++i) {
      digits[i] = HexDigit(hex[i]);
      if (digits[i] < 0) return std::nullopt;
    }
    // Multiplying by 17 doubles a hex digit, as the short form means: "#f80" gives 255, 136 and 0,
    // the same as "#ff8800".
    if (hex.size() == 3) {
      return FromRgb(static_cast<std::uint32_t>(digits[0] * 17),
                     static_cast<std::uint32_t>(digits[1] * 17),
                     static_cast<std::uint32_t>(digits[2] * 17));
    }
    return FromRgb(static_cast<std::uint32_t>(digits[0] * 16 + digits[1]),
                   static_cast<std::uint32_t>(digits[2] * 16 + digits[3]),
                   static_cast<std::uint32_t>(digits[4] * 16 + digits[5]));
  }
  if (text.starts_with("rgb(") && text.ends_with(")")) {
    std::array<std::uint32_t, 3> channel{};
    // Five characters go: the four of "rgb(" and the closing bracket.
    std::string_view rest = text.substr(4, text.size() - 5);
    for (std::uint32_t& value : channel) {
      rest = Trim(rest);
      if (!rest.empty() && rest[0] == ',') rest = Trim(rest.substr(1));
      std::string_view after;
      auto number = LeadingNumber(rest, &after);
      if (!number) return std::nullopt;
      double v = *number;
      if (!after.empty() && after[0] == '%') {
        v = v * 255.0 / 100.0;
        after.remove_prefix(1);
      }
      // Clamping comes before the conversion to unsigned, so -5 becomes 0 and 300 becomes 255, as
      // FromRgb requires. "50%" arrives as 127.5 and rounds to 128.
      value = static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
      rest = after;
    }
    return FromRgb(channel[0], channel[1], channel[2]);
  }
  for (const NamedColor& named : NamedColors) {
    if (EqualsNoCase(text, named.name))
      return FromRgb(named.rgb >> 16, (named.rgb >> 8) & 0xFF, named.rgb & 0xFF);
  }
  return std::nullopt;
}

// A property that is absent gives no value, while one written with nothing after the colon gives
// an empty string. The scan runs to the end even after a match, which the order set up by
// StyleSheet::Declarations relies on.
std::optional<std::string> StyleProperty(std::string_view style, std::string_view property) {
  std::optional<std::string> found;
  std::size_t i = 0;
  while (i < style.size()) {
    std::size_t end = style.find(';', i);
    if (end == std::string_view::npos) end = style.size();
    const std::string_view declaration = style.substr(i, end - i);
    const std::size_t colon = declaration.find(':');
    // The whole name must match, so asking for "fill" passes over "fill-opacity". Splitting at the
    // first colon lets the value contain further ones.
    if (colon != std::string_view::npos && Trim(declaration.substr(0, colon)) == property) {
      std::string_view value = Trim(declaration.substr(colon + 1));
      // The mark is ten characters long; the second trim removes the space before it, so "red
      // !important" yields "red".
      if (value.ends_with("!important")) value = Trim(value.substr(0, value.size() - 10));
      found = std::string(value);  // the last declaration wins
    }
    i = end + 1;
  }
  return found;
}

}  // namespace kerf::import::svg
