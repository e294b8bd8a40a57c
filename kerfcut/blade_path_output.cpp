// Writing blade-tip paths as HPGL or SVG; see blade_path_output.h.
#include "kerfcut/blade_path_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>

namespace kerf::cli {

namespace {

// Turns tip paths held in centimetres into HPGL commands or an SVG picture. Both writers pass over
// paths with fewer than two points, which have no stroke to draw. The HPGL writer needs one pass,
// while the SVG writer first measures the box around the paths, because the size and viewBox stand
// ahead of the polylines.
constexpr double UnitsPerCm = 1000.0 / 2.54;

// Rounds to the nearest unit, so 2.54 cm gives 1000. NaN and infinity become 0 and the rest is
// clamped to the 32-bit range before the cast, since casting a double that the integer type cannot
// hold is undefined.
std::int64_t Units(float cm) {
  const double units = std::round(static_cast<double>(cm) * UnitsPerCm);
  constexpr double Limit = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int64_t>(std::clamp(std::isfinite(units) ? units : 0.0, -Limit, Limit));
}

bool Drawable(const model::CPointArray& path) {
  return path.size() >= 2;
}

}  // namespace

void WriteTipPathsHpgl(std::span<const model::CPointArray> paths, std::ostream& out) {
  out << "IN;SP1;\r\n";
  for (const model::CPointArray& path : paths) {
    if (!Drawable(path)) continue;
    out << "PU" << Units(path[0].x) << ',' << Units(path[0].y) << ";PD";
    for (std::size_t i = 1; i < path.size(); ++i) {
      out << (i > 1 ? "," : "") << Units(path[i].x) << ',' << Units(path[i].y);
    }
    out << ";\r\n";
  }
  out << "PU0,0;\r\n";
}

void WriteTipPathsSvg(std::span<const model::CPointArray> paths, std::ostream& out) {
  model::FRect box;
  for (const model::CPointArray& path : paths) {
    if (!Drawable(path)) continue;
    for (const model::FPoint p : path) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      box.minX = std::min(box.minX, p.x);
      box.minY = std::min(box.minY, p.y);
      box.maxX = std::max(box.maxX, p.x);
      box.maxY = std::max(box.maxY, p.y);
    }
  }
  // A box still inverted here has taken in no finite point; zeros give the header finite numbers
  // to print.
  if (box.minX > box.maxX) box = {0, 0, 0, 0};
  // A straight horizontal or vertical path has no extent in one direction, and SVG draws nothing
  // in a viewBox of zero width or height.
  const double width = std::max(0.001, static_cast<double>(box.maxX) - box.minX);
  const double height = std::max(0.001, static_cast<double>(box.maxY) - box.minY);
  out << std::setprecision(7);
  // The points are written with y negated, so the top edge of the viewBox is -maxY: for y from 1
  // to 3 it starts at -3 and is 2 high.
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "cm\" height=\"" << height
      << "cm\" viewBox=\"" << box.minX << ' ' << -box.maxY << ' ' << width << ' ' << height
      << "\">\n";
  for (const model::CPointArray& path : paths) {
    if (!Drawable(path)) continue;
    out << "<polyline fill=\"none\" stroke=\"blue\" stroke-width=\"0.01\" points=\"";
    for (std::size_t i = 0; i < path.size(); ++i) {
      out << (i ? " " : "") << path[i].x << ',' << -path[i].y;
    }
    out << "\"/>\n";
  }
  out << "</svg>\n";
}

}  // namespace kerf::cli
