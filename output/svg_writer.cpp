// The SVG writer; see svg_writer.h.
#include "output/svg_writer.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/file_io.h"
#include "model/path_sink.h"
#include "model/round_ele.h"

namespace kerf::output {
namespace {

// Turns design elements, measured in centimetres with y up, into SVG text in millimetres with y
// down, and saves it. SvgDocumentText goes over the elements once per layer and hands the matching
// ones to WriteElement, which descends into blocks and gives other elements a PathText of their
// own. The shape helpers append to it in design coordinates, and PathText alone converts these to
// page millimetres. WriteSvgFile builds the whole text before it touches the file.
constexpr double MillimetresPerPoint = 25.4 / 72.0;
constexpr double Radians = std::numbers::pi / 180.0;

// Millimetres to four decimals, without trailing zeros: 0.1 µm, well below float noise.
std::string Number(double value) {
  // Without this, -0.00003 would print as -0.0000 and be trimmed to "-0".
  if (std::abs(value) < 0.00005) value = 0;
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  std::string text(buffer, result.ptr);
  // Trimming stops at the point, so 120.0000 becomes 120 and keeps the zero of its whole part.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// Gathers the path data of one element. It may hold several subpaths, each begun by MoveTo; the
// command letters separate them, so no space is needed between commands.
class PathText {
 public:
  explicit PathText(const model::FRect& page) : page_(page) {}

  void MoveTo(double x, double y) { Command('M', x, y); }
  void LineTo(double x, double y) { Command('L', x, y); }
  // An arc of the circle or ellipse ending at (x, y), both in cm with y up. Counter-
  // clockwise with y up is clockwise once y points down: SVG's sweep flag 0.
  void ArcTo(double rx, double ry, double rotationDegrees, bool large, double x, double y) {
    // The rotation changes sign because the y axis is flipped; the radii are only scaled to
    // millimetres.
    text_ += "A" + Number(rx * 10) + ' ' + Number(ry * 10) + ' ' + Number(-rotationDegrees) +
             (large ? " 1 0 " : " 0 0 ") + Number(X(x)) + ' ' + Number(Y(y));
  }
  void Close() { text_ += 'Z'; }
  void Polyline(std::span<const model::FPoint> points) {
    if (points.size() < 2) return;
    MoveTo(points[0].x, points[0].y);
    // The repeated first point is dropped and Z draws the last side, which also joins the corner
    // there: a rectangle's five points give M, three L and Z.
    const bool closed = points.size() > 2 && points.front() == points.back();
    const std::size_t last = closed ? points.size() - 1 : points.size();
    for (std::size_t i = 1; i < last; ++i) LineTo(points[i].x, points[i].y);
    if (closed) Close();
  }
  bool Empty() const { return text_.empty(); }
  const std::string& Text() const { return text_; }

 private:
  double X(double x) const { return (x - page_.minX) * 10; }
  // The page's top edge becomes 0: with maxY 30, a point at y 10 lands at 200 mm.
  double Y(double y) const { return (page_.maxY - y) * 10; }
  void Command(char c, double x, double y) { text_ += c + Number(X(x)) + ' ' + Number(Y(y)); }

  model::FRect page_;
  std::string text_;
};

class CollectPaths : public model::CPathSink {
 public:
  explicit CollectPaths(PathText& path) : path_(path) {}
  // Each path an element reports becomes one more subpath of the same PathText.
  void CutPath(std::span<const model::FPoint> points, std::int32_t) override {
    path_.Polyline(points);
  }

 private:
  PathText& path_;
};

// SVG leaves out an arc that ends where it starts, so a full turn is drawn as two halves through
// opposite points. The rotation comes in radians and is divided back to degrees for ArcTo.
void FullEllipse(PathText& path, model::FPoint c, double rx, double ry, double rotation) {
  const double cr = std::cos(rotation), sr = std::sin(rotation);
  const double ax = c.x + rx * cr, ay = c.y + rx * sr;
  const double bx = c.x - rx * cr, by = c.y - rx * sr;
  path.MoveTo(ax, ay);
  path.ArcTo(rx, ry, rotation / Radians, false, bx, by);
  path.ArcTo(rx, ry, rotation / Radians, false, ax, ay);
  path.Close();
}

void ArcPath(PathText& path, const model::CArcEle& arc) {
  const model::FPoint c = arc.GetCentre();
  const double r = arc.radius, sweep = arc.endAngle - arc.startAngle;
  if (r <= 0) return;
  // The slack catches a sweep such as 359.99995, whose two ends could round to the same text and
  // make the arc vanish.
  if (sweep >= 360.0 - 1e-4) {
    FullEllipse(path, c, r, r, 0);
    return;
  }
  const double a = arc.startAngle * Radians, b = arc.endAngle * Radians;
  path.MoveTo(c.x + r * std::cos(a), c.y + r * std::sin(a));
  // From 30 to 240 degrees the sweep is 210 and the large flag is set; without it SVG would draw a
  // 150-degree arc about another centre.
  path.ArcTo(r, r, 0, sweep > 180.0, c.x + r * std::cos(b), c.y + r * std::sin(b));
}

// The rounded rectangle's outline as the model draws it: four sides and four quarter
// circles while both sides are longer than two radii, else the plain corners.
void RoundPath(PathText& path, const model::CRoundEle& round) {
  if (round.points.size() < 3) return;
  // Points 0 and 2 are taken as opposite corners; min and max make it irrelevant which of them is
  // the lower left.
  const model::FPoint p0 = round.points[0], p2 = round.points[2];
  const double lx = std::min(p0.x, p2.x), ly = std::min(p0.y, p2.y);
  const double hx = std::max(p0.x, p2.x), hy = std::max(p0.y, p2.y);
  const double r = round.radius;
  // With radius 1, a 2 by 5 cm rectangle gets plain corners, as 2 is not more than 2; at 3 by 5 a
  // straight 1 cm remains on the short side.
  if (!(hx - lx > 2 * r && hy - ly > 2 * r) || r <= 0) {
    path.Polyline(round.points);
    return;
  }
  // The outline must run counter-clockwise with y up, since ArcTo draws only that way round; in
  // the other direction the corners would curve inward.
  path.MoveTo(lx + r, ly);
  path.LineTo(hx - r, ly);
  path.ArcTo(r, r, 0, false, hx, ly + r);
  path.LineTo(hx, hy - r);
  path.ArcTo(r, r, 0, false, hx - r, hy);
  path.LineTo(lx + r, hy);
  path.ArcTo(r, r, 0, false, lx, hy - r);
  path.LineTo(lx, ly + r);
  path.ArcTo(r, r, 0, false, lx + r, ly);
  path.Close();
}

std::string Colour(std::uint32_t color) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text = "#";
  // 0x000080FF gives #ff8000; the top byte is ignored.
  for (int shift : {0, 8, 16}) {  // 0x00BBGGRR: red is the low byte
    const unsigned byte = (color >> shift) & 0xFF;
    text += Hex[byte >> 4];
    text += Hex[byte & 0xF];
  }
  return text;
}

void WriteElement(std::string& out, const model::CElement& element, const model::FRect& page,
                  const std::string& indent) {
  if (element.type == model::TypeImage) return;  // pictures are tracing aids, never cut
  if (auto* block = dynamic_cast<const model::CBlockEle*>(&element)) {
    out += indent + "<g>\n";
    // Members go through the same function, so nested blocks become nested groups. Only the outer
    // block's layer was compared, not that of its members.
    for (const auto& member : block->Members()) WriteElement(out, *member, page, indent + "  ");
    out += indent + "</g>\n";
    return;
  }
  PathText path(page);
  if (auto* circle = dynamic_cast<const model::CCircleEle*>(&element)) {
    if (circle->radius > 0)
      FullEllipse(path, circle->GetCentre(), circle->radius, circle->radius, 0);
  } else if (auto* arc = dynamic_cast<const model::CArcEle*>(&element)) {
    ArcPath(path, *arc);
  } else if (auto* ellipse = dynamic_cast<const model::CEllipseEle*>(&element)) {
    if (ellipse->radiusX > 0 && ellipse->radiusY > 0)
      FullEllipse(path, ellipse->GetCentre(), ellipse->radiusX, ellipse->radiusY,
                  ellipse->rotation);
  } else if (auto* round = dynamic_cast<const model::CRoundEle*>(&element)) {
    RoundPath(path, *round);
  } else {
    // Polylines, rectangles, curves and lettering: the paths the knife follows.
    CollectPaths sink(path);
    element.CutPaths(sink);
  }
  // Shapes with a zero or negative radius and lines of fewer than two points leave the path empty
  // and write nothing.
  if (path.Empty()) return;
  // The pen width is in points: 1 becomes 0.3528 mm, and a negative width becomes 0.
  out += indent + "<path d=\"" + path.Text() + "\" fill=\"none\" stroke=\"" +
         Colour(element.color) + "\" stroke-width=\"" +
         Number(std::max(0.0, double(element.width)) * MillimetresPerPoint) + "\"/>\n";
}

}  // namespace

std::string SvgDocumentText(std::span<const model::CElement* const> elements,
                            const model::FRect& page) {
  // The viewBox repeats the size in millimetres, so one SVG unit is one millimetre: a 21 by 29.7
  // cm page gives 210 by 297.
  const std::string width = Number((page.maxX - page.minX) * 10);
  const std::string height = Number((page.maxY - page.minY) * 10);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"" +
      width + "mm\" height=\"" + height + "mm\" viewBox=\"0 0 " + width + ' ' + height + "\">\n";
  // One group per layer, in the order the editor draws them: pictures' layer, then cuts.
  const struct {
    int layer;
    const char* label;
  } layers[] = {{model::ImageLayer, "Image"}, {model::VectorLayer, "Cut"}};
  for (const auto& layer : layers) {
    // The body is gathered first so that a layer with nothing to show gets no group. An element on
    // neither of the two layers is not written.
    std::string body;
    for (const model::CElement* element : elements) {
      if (element->layer == layer.layer) WriteElement(body, *element, page, "    ");
    }
    if (body.empty()) continue;
    out += "  <g id=\"layer" + std::to_string(layer.layer) +
           "\" inkscape:groupmode=\"layer\" inkscape:label=\"" + layer.label + "\">\n" + body +
           "  </g>\n";
  }
  out += "</svg>\n";
  return out;
}

bool WriteSvgFile(const std::string& path, std::span<const model::CElement* const> elements,
                  const model::FRect& page, Notifier& notifier) {
  const std::string text = SvgDocumentText(elements, page);
  std::string error;
  // The bytes are borrowed from text, which must stay unchanged until the write returns.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!WriteFileAtomically(path, std::span(bytes, text.size()), &error)) {
    notifier.Error("Failed to export " + path + ": " + error);
    return false;
  }
  return true;
}

// The page rectangle sets the size, not the elements' extent, so whatever lies off the page is
// written but falls outside the viewBox.
bool SvgWriter::Write(const std::string& path, const document::WrittenDesign& design,
                      Notifier& notifier) const {
  return WriteSvgFile(path, design.elements, design.document.page.PageRect(), notifier);
}

}  // namespace kerf::output
