// The mouse tools' geometry; see tool_geometry.h.
#include "model/tool_geometry.h"

#include <charconv>
#include <cmath>
#include <string>

#include "model/element.h"

namespace kerf::model {

namespace {

// Degrees per radian as stored angles have always been computed.
constexpr double DegreesPerRadian = 57.29578;

// Accepts text only if one finite number fills it apart from spaces at either end.
std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  // std::from_chars ignores the locale, so the decimal sign is always a point and a comma stays
  // free to separate two values.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text such as "5x". The finite check is needed because
  // from_chars also accepts "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

FPoint ConstrainDirection(FPoint previous, FPoint point) {
  const double theta = std::atan2(static_cast<double>(point.y) - previous.y,
                                  static_cast<double>(point.x) - previous.x);
  // The absolute angle folds the lower half plane onto the upper, so one pair of tests covers
  // left, right, up and down. Coinciding points give angle 0 and come back unchanged.
  const double a = std::abs(theta);
  if (a < Pi / 8 || a > 7 * Pi / 8) return FPoint{point.x, previous.y};
  if (a > 3 * Pi / 8 && a < 5 * Pi / 8) return FPoint{previous.x, point.y};
  const double run = static_cast<double>(point.x) - previous.x;
  const bool rising =
      (theta > Pi / 8 && theta < 3 * Pi / 8) || (theta > -7 * Pi / 8 && theta < -5 * Pi / 8);
  // The diagonal keeps x and sets y from the run. From (0, 0), the point (-3, -2.8) has run -3 and
  // is rising, giving (-3, -3); (-3, 3.1) is falling, so subtracting the same run gives (-3, 3).
  return FPoint{point.x, static_cast<float>(rising ? previous.y + run : previous.y - run)};
}

std::array<FPoint, 5> RectangleCorners(FPoint first, FPoint opposite) {
  return {first, FPoint{opposite.x, first.y}, opposite, FPoint{first.x, opposite.y}, first};
}

float DirectionDegrees(FPoint centre, FPoint point) {
  return static_cast<float>(
      std::atan2(static_cast<double>(point.y) - centre.y, static_cast<double>(point.x) - centre.x) *
      DegreesPerRadian);
}

float EndAngleAbove(float startDegrees, float endDegrees) {
  // The two loops bring the end into the range above start up to and including start + 360. From
  // start 45, an end of -135 rises to 225; from start 0, an end of 800 drops to 440 and then 80.
  // An end equal to the start becomes a full turn.
  double end = endDegrees;
  while (end <= startDegrees) end += 360.0;
  while (end > startDegrees + 360.0) end -= 360.0;
  return static_cast<float>(end);
}

EllipseAxis EllipseFromAxis(FPoint a, FPoint b) {
  EllipseAxis axis;
  axis.centre = FPoint{static_cast<float>((static_cast<double>(a.x) + b.x) / 2),
                       static_cast<float>((static_cast<double>(a.y) + b.y) / 2)};
  axis.semiAxis = static_cast<float>(Distance(a, b) / 2);
  // The direction runs from a to b, so swapping the points turns the rotation by half a turn.
  // Coinciding points give a rotation and a semi-axis of 0.
  axis.rotation = static_cast<float>(
      std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x));
  return axis;
}

int NodeIndexAt(const CElement& element, FPoint point, float tolerance) {
  CNodeArray nodes;
  element.GetNodes(nodes);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The tolerance applies to x and y separately and includes the border. The first match in the
    // order of GetNodes is returned, even if a later node is nearer.
    if (std::abs(nodes[i].x - point.x) <= tolerance && std::abs(nodes[i].y - point.y) <= tolerance)
      return static_cast<int>(i);
  }
  return -1;
}

std::optional<FPoint> NodeAt(const CElement& element, FPoint point, float tolerance) {
  CNodeArray nodes;
  element.GetNodes(nodes);
  for (const NodeRecord& node : nodes) {
    // This must stay the same test as in NodeIndexAt, or the position returned could belong to a
    // different node than the index.
    if (std::abs(node.x - point.x) <= tolerance && std::abs(node.y - point.y) <= tolerance)
      return FPoint{node.x, node.y};
  }
  return std::nullopt;
}

std::optional<TypedSize> ParseTypedSize(std::string_view text) {
  // A comma or semicolon takes precedence over spaces, so " 12.5 ; 3 " splits at the semicolon and
  // ParseNumber strips the spaces around each part.
  const std::size_t split = text.find_first_of(",;");
  if (split == std::string_view::npos) {
    // "500 300" also separates two values; "500" alone is one.
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    // Trimming has to come first: in " 500" the leading space would otherwise count as the
    // separator and leave an empty first value. Several spaces between two numbers do no harm,
    // since ParseNumber strips the rest, but "1 2 3" fails on "2 3".
    const std::size_t space = trimmed.find(' ');
    if (space == std::string_view::npos) {
      const auto value = ParseNumber(trimmed);
      if (!value) return std::nullopt;
      return TypedSize{*value, std::nullopt};
    }
    const auto first = ParseNumber(trimmed.substr(0, space));
    const auto second = ParseNumber(trimmed.substr(space + 1));
    if (!first || !second) return std::nullopt;
    return TypedSize{*first, *second};
  }
  const auto first = ParseNumber(text.substr(0, split));
  const auto second = ParseNumber(text.substr(split + 1));
  if (!first || !second) return std::nullopt;
  return TypedSize{*first, *second};
}

FPoint PointAtLength(FPoint from, FPoint toward, double length) {
  const double d = Distance(from, toward);
  // Without a direction the division below would be by zero, so the point goes along +x. A
  // negative length leads away from the target.
  if (d == 0.0) return FPoint{static_cast<float>(from.x + length), from.y};
  return FPoint{static_cast<float>(from.x + (toward.x - from.x) * length / d),
                static_cast<float>(from.y + (toward.y - from.y) * length / d)};
}

FPoint PointAtAngle(FPoint from, double degrees, double length) {
  // Dividing by the same constant that DirectionDegrees multiplies by keeps the two conversions
  // consistent.
  const double radians = degrees / DegreesPerRadian;
  return FPoint{static_cast<float>(from.x + std::cos(radians) * length),
                static_cast<float>(from.y + std::sin(radians) * length)};
}

FPoint CornerTowards(FPoint first, FPoint toward, double width, double height) {
  // Only a target strictly to the left or below flips a sign, so a target level with the corner
  // counts as right or up.
  const double sx = toward.x < first.x ? -1.0 : 1.0;
  const double sy = toward.y < first.y ? -1.0 : 1.0;
  return FPoint{static_cast<float>(first.x + sx * width),
                static_cast<float>(first.y + sy * height)};
}

}  // namespace kerf::model
