// Builds the sample designs shipped in resources/Sample through the program's own core, so
// that they can be made again byte for byte:
//   make_samples OUTPUT_FOLDER
// Text boxes come from the installed outline fonts; run it with the build's private
// fontconfig set (the "regenerate_samples" target does) for files equal to the shipped ones.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/cut_doc.h"
#include "lettering/gb2312.h"
#include "lettering/text_ele.h"
#include "model/arc_ele.h"
#include "model/circle_ele.h"
#include "model/file_io.h"
#include "model/notifier.h"
#include "model/poly_ele.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"
#include "platform/freetype_fonts.h"

namespace {

using kerf::document::DocumentContent;
using kerf::lettering::CTextEle;
using kerf::model::CElement;
using kerf::model::FPoint;

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Red = 0x0000C0;  // 0x00BBGGRR
constexpr std::uint32_t Blue = 0xA04000;

// Appends the element the way a drawing tool would: the next id, the vector layer, a
// solid 0.25 pt line.
template <typename Element>
Element& Add(DocumentContent& content, std::unique_ptr<Element> element, std::uint32_t color) {
  element->id = content.pattern.nextId++;
  element->layer = kerf::model::VectorLayer;
  element->lineType = 0;
  element->width = 0.25f;
  element->color = color;
  Element& added = *element;
  content.pattern.AddElement(std::move(element));
  return added;
}

void AddRoundRect(DocumentContent& content, FPoint a, FPoint b, float radius, std::uint32_t color) {
  auto round = std::make_unique<kerf::model::CRoundEle>();
  round->points = kerf::model::RectCorners(a, b);
  round->radius = radius;
  Add(content, std::move(round), color);
}

void AddCircle(DocumentContent& content, FPoint centre, float radius, std::uint32_t color) {
  auto circle = std::make_unique<kerf::model::CCircleEle>();
  circle->SetCentre(centre.x, centre.y);
  circle->SetRadius(radius);
  Add(content, std::move(circle), color);
}

void AddPolyline(DocumentContent& content, std::vector<FPoint> points, std::uint32_t color) {
  auto poly = std::make_unique<kerf::model::CPolyEle>();
  poly->points = std::move(points);
  Add(content, std::move(poly), color);
}

// A five-pointed star, closed, with its first point straight up.
std::vector<FPoint> Star(FPoint centre, float outer, float inner) {
  std::vector<FPoint> points;
  for (int i = 0; i <= 10; ++i) {
    const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    points.push_back({static_cast<float>(centre.x + r * std::cos(angle)),
                      static_cast<float>(centre.y + r * std::sin(angle))});
  }
  return points;
}

// One line of lettering centred on `centreX`, its baseline box starting at `bottom`.
void AddCentredText(DocumentContent& content, const kerf::lettering::TextServices& services,
                    std::string_view faceName, std::string_view utf8, float height, float centreX,
                    float bottom, std::uint32_t color) {
  auto text = std::make_unique<CTextEle>(&services);
  text->font.SetFaceName(kerf::lettering::Utf8ToGb2312(faceName));
  text->text = kerf::lettering::Utf8ToGb2312(utf8);
  text->height = height;
  text->charWidth = height;
  const double length = text->TextLength();
  text->points = {{static_cast<float>(centreX - length / 2), bottom}};
  Add(content, std::move(text), color);
}

// A shop-door sign on A4: a double border, "OPEN" in outline lettering between two stars,
// and the opening hours below it.
DocumentContent Sign(const kerf::lettering::TextServices& services) {
  DocumentContent content;
  AddRoundRect(content, {2.0f, 16.0f}, {19.0f, 27.5f}, 1.0f, Red);
  AddRoundRect(content, {2.5f, 16.5f}, {18.5f, 27.0f}, 0.6f, Red);
  AddCentredText(content, services, "DejaVu Sans", "OPEN", 3.6f, 10.5f, 21.4f, Black);
  AddCentredText(content, services, "DejaVu Sans", "Mon - Sat  9:00 - 18:00", 1.2f, 10.5f, 18.2f,
                 Black);
  AddPolyline(content, Star({4.0f, 23.0f}, 1.0f, 0.4f), Blue);
  AddPolyline(content, Star({17.0f, 23.0f}, 1.0f, 0.4f), Blue);
  return content;
}

// Chinese lettering in the two built-in stroke fonts ("welcome" in Kai, "grand opening" in
// FangSong) inside a rectangle frame with a ring on each side.
DocumentContent ChineseStrokes(const kerf::lettering::TextServices& services) {
  DocumentContent content;
  auto frame = std::make_unique<kerf::model::CRectEle>();
  frame->points = kerf::model::RectCorners({2.0f, 15.0f}, {19.0f, 27.5f});
  Add(content, std::move(frame), Red);
  AddCentredText(content, services, "楷体_GB2312", "欢迎光临", 3.5f, 10.5f, 21.5f, Black);
  AddCentredText(content, services, "仿宋_GB2312", "开业大吉", 2.2f, 10.5f, 17.0f, Black);
  AddCircle(content, {3.6f, 25.9f}, 0.8f, Red);
  AddCircle(content, {17.4f, 25.9f}, 0.8f, Red);
  return content;
}

// DXF text, one group per two lines, in millimetres.
class DxfWriter {
 public:
  void Group(int code, std::string_view value) { out_ << code << '\n' << value << '\n'; }
  void Group(int code, double value) {
    std::ostringstream number;
    number.precision(6);
    number << std::fixed << value;
    Group(code, number.str());
  }
  void Circle(double x, double y, double r) {
    Group(0, "CIRCLE");
    Group(8, "LOGO");
    Group(10, x);
    Group(20, y);
    Group(40, r);
  }
  void Arc(double x, double y, double r, double start, double end) {
    Group(0, "ARC");
    Group(8, "LOGO");
    Group(10, x);
    Group(20, y);
    Group(40, r);
    Group(50, start);
    Group(51, end);
  }
  void Line(double x1, double y1, double x2, double y2) {
    Group(0, "LINE");
    Group(8, "LOGO");
    Group(10, x1);
    Group(20, y1);
    Group(11, x2);
    Group(21, y2);
  }
  // A closed light-weight polyline; a vertex's bulge bends the segment that starts there.
  struct Vertex {
    double x, y, bulge;
  };
  void ClosedPolyline(std::span<const Vertex> vertices) {
    Group(0, "LWPOLYLINE");
    Group(8, "LOGO");
    Group(90, std::to_string(vertices.size()));
    Group(70, "1");
    for (const Vertex& v : vertices) {
      Group(10, v.x);
      Group(20, v.y);
      if (v.bulge != 0.0) Group(42, v.bulge);
    }
  }
  std::string Text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

// A round badge: two rings, a drag-knife blade (a bulged polyline) with its pivot, and a cut
// line with a wave of two arcs below the tip. Drawing units are millimetres, the reader's
// default.
std::string LogoDxf() {
  DxfWriter dxf;
  dxf.Group(0, "SECTION");
  dxf.Group(2, "ENTITIES");
  constexpr double Cx = 105.0, Cy = 200.0;
  dxf.Circle(Cx, Cy, 45.0);
  dxf.Circle(Cx, Cy, 40.0);
  // Counter-clockwise, so the positive bulges curve the two edges of the tip outwards.
  const DxfWriter::Vertex blade[] = {
      {Cx - 8.0, Cy + 28.0, 0.0}, {Cx - 8.0, Cy - 4.0, 0.2},  {Cx, Cy - 22.0, 0.2},
      {Cx + 8.0, Cy - 4.0, 0.0},  {Cx + 8.0, Cy + 28.0, 0.0},
  };
  dxf.ClosedPolyline(blade);
  dxf.Circle(Cx, Cy + 20.0, 3.0);
  dxf.Line(Cx - 30.0, Cy - 26.0, Cx + 30.0, Cy - 26.0);
  dxf.Arc(Cx - 11.0, Cy - 26.0, 11.0, 180.0, 360.0);
  dxf.Arc(Cx + 11.0, Cy - 26.0, 11.0, 0.0, 180.0);
  dxf.Group(0, "ENDSEC");
  dxf.Group(0, "EOF");
  return dxf.Text();
}

bool Write(const std::filesystem::path& path, std::string_view text) {
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  std::string error;
  if (kerf::WriteFileAtomically(path.string(), bytes, &error)) return true;
  std::fprintf(stderr, "make_samples: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

bool Write(const std::filesystem::path& path, const DocumentContent& content) {
  const std::vector<std::uint8_t> bytes = kerf::document::DocumentBytes(content);
  return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_samples OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  kerf::platform::FreeTypeFonts fonts;
  kerf::SilentNotifier silent;
  kerf::lettering::TextServices services;
  services.fonts = &fonts;
  services.notifier = &silent;

  const bool written = Write(folder / "sign_lettering.vlw", Sign(services)) &&
                       Write(folder / "chinese_strokes.vlw", ChineseStrokes(services)) &&
                       Write(folder / "logo.dxf", LogoDxf());
  return written ? 0 : 1;
}
