// The SVG reader: shapes to exact elements or flattened polylines at real size with y up,
// transforms, viewBox and units, hidden parts left out, placement and import scale,
// damaged and hostile files refused with one message, and files written by real programs.
#include "import/svg_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "import/format_readers.h"
#include "import/tests/import_fixtures.h"
#include "lettering/text_ele.h"
#include "model/arc_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/round_ele.h"
#include "testing/test_files.h"

namespace kerf::import {
namespace {

using model::CElement;

// Wraps a body in a complete SVG document. The root argument replaces the default attributes
// instead of adding to them, so a caller that wants, say, fill="none" on the root must repeat
// width, height and viewBox as well, or the page loses its 1 mm user unit.
std::string Svg(const std::string& body,
                const std::string& root = R"(width="100mm" height="100mm" viewBox="0 0 100 100")") {
  // The xlink prefix is declared here because some bodies use xlink:href, and a namespace-aware
  // parser needs the prefix bound. The blank at the end of the literal separates this declaration
  // from the attributes in root; without it the two would run together and the document would not
  // be well-formed.
  return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" +
         root + ">" + body + "</svg>";
}

// Keeps the outcome of one import together. The reader in Import is a local that ends with the
// call, while the pattern it filled and the messages it sent stay here for the test to look at. ok
// starts as false, so success has to come from the reader's own return value.
struct Imported {
  bool ok = false;
  document::CPattern pattern;
  RecordingNotifier notifier;
};

// Runs one import from memory. An empty printable leaves the drawing where the SVG puts it, which
// is what the tests with absolute coordinates count on: a rect at the page's top-left corner keeps
// minX 0. The name "test.svg" is not opened as a file; it is the name that comes back in the
// failure message, and the test of bad files compares it.
std::unique_ptr<Imported> Import(const std::string& text,
                                 std::optional<model::FRect> printable = {}, double scale = 1.0) {
  auto result = std::make_unique<Imported>();
  CSvgReader reader(result->notifier);
  reader.SetPrintableRect(printable);
  reader.SetScale(scale);
  // The length travels with the pointer in the span, so nothing depends on a closing zero, and an
  // empty text becomes an empty span, which is how the "empty" case reaches the reader.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  result->ok = reader.ImportBytes(std::span(bytes, text.size()), result->pattern, "test.svg");
  // Bounds() and several tests read the stored bounds field and do not compute it from the points,
  // so it has to be brought up to date before the result is handed out.
  for (const auto& element : result->pattern.Elements()) element->RecalcBounds();
  return result;
}

// Joins the boxes of the elements into one. The fold needs a default FRect to be an empty box,
// with its minima above and its maxima below real coordinates: if it began as zeros, a drawing
// that starts at 1.2 cm would report minX 0. An empty pattern returns that default box. Call
// RecalcBounds on the elements first.
model::FRect Bounds(const document::CPattern& pattern) {
  model::FRect box;
  for (const auto& e : pattern.Elements()) {
    box.minX = std::min(box.minX, e->bounds.minX);
    box.minY = std::min(box.minY, e->bounds.minY);
    box.maxX = std::max(box.maxX, e->bounds.maxX);
    box.maxY = std::max(box.maxY, e->bounds.maxY);
  }
  return box;
}

// Tolerance in cm, so 0.001 mm. It is for values that follow directly from the input; bounds,
// angles and converted units are compared with a looser 1e-3 or 2e-3.
constexpr float Tight = 1e-4f;

TEST(SvgReaderTest, ShapesBecomeExactElementsWithYUp) {
  // A 100 mm page: user unit 1 mm, so (x, y) lands at (x / 10, 10 - y / 10) cm.
  struct Case {
    const char* body;
    int type;
    model::FPoint first;  // the element's first point
    float size;           // radius, or -1 when not a round shape
  };
  // The transform decides the type. Rotation with an even scale keeps a circle a circle (r 5 mm
  // times 2 is 1 cm), while scale(2 1) makes it an ellipse. For round shapes the first point is
  // the centre, for rects the top-left corner. The last row has rx 15, and ry follows it but is
  // cut to half the height, 10; the corners are then elliptical, which a single radius cannot
  // hold, so a polyline starts at x = 10 + 15 = 25 mm.
  const Case cases[] = {
      {R"(<circle cx="20" cy="30" r="5"/>)", model::TypeCircle, {2, 7}, 0.5f},
      {R"x(<circle cx="20" cy="30" r="5" transform="rotate(30 50 50) scale(2)"/>)x",
       model::TypeCircle,
       {0, 0},
       1.0f},
      {R"(<rect x="10" y="10" width="30" height="20"/>)", model::TypeRect, {1, 9}, -1},
      {R"(<rect x="10" y="10" width="30" height="20" rx="3"/>)", model::TypeRound, {1, 9}, 0.3f},
      {R"x(<ellipse cx="50" cy="50" rx="20" ry="10" transform="rotate(90 50 50)"/>)x",
       model::TypeEllipse,
       {5, 5},
       -1},
      {R"(<line x1="0" y1="0" x2="10" y2="10"/>)", model::TypePoly, {0, 10}, -1},
      {R"(<path d="M 60 50 A 10 10 0 0 0 50 40"/>)", model::TypeArc, {5, 5}, 1.0f},
      {R"(<path d="M 60 50 A 10 10 0 1 1 40 50 A 10 10 0 1 1 60 50 Z"/>)",
       model::TypeCircle,
       {5, 5},
       1.0f},
      {R"x(<circle cx="20" cy="30" r="5" transform="scale(2 1)"/>)x",
       model::TypeEllipse,
       {4, 7},
       -1},
      {R"(<rect x="10" y="10" width="30" height="20" rx="15"/>)", model::TypePoly, {2.5f, 9}, -1},
  };
  for (const Case& c : cases) {
    const auto result = Import(Svg(c.body));
    ASSERT_TRUE(result->ok) << c.body;
    ASSERT_EQ(result->pattern.Count(), 1) << c.body;
    const CElement& e = *result->pattern.GetAt(0);
    EXPECT_EQ(e.type, c.type) << c.body;
    // {0, 0} stands for "position not checked" and is used by the rotated circle, whose centre is
    // no round number: (20, 30) doubles to (40, 60), and 30 degrees about (50, 50) takes it to
    // about (36.34, 53.66) mm. The line's {0, 10} is still compared, because one non-zero
    // coordinate is enough.
    if (c.first.x != 0 || c.first.y != 0) {
      EXPECT_NEAR(e.points[0].x, c.first.x, Tight) << c.body;
      EXPECT_NEAR(e.points[0].y, c.first.y, Tight) << c.body;
    }
    if (c.size >= 0) {
      // Stays -1 if none of the three casts fits. An element of an unexpected class therefore
      // fails the comparison below, as the sizes checked here are 0 or more.
      float radius = -1;
      if (auto* circle = dynamic_cast<const model::CCircleEle*>(&e)) radius = circle->radius;
      if (auto* arc = dynamic_cast<const model::CArcEle*>(&e)) radius = arc->radius;
      if (auto* round = dynamic_cast<const model::CRoundEle*>(&e)) radius = round->radius;
      EXPECT_NEAR(radius, c.size, Tight) << c.body;
    }
  }
}

TEST(SvgReaderTest, ArcsKeepTheirDirectionUnderTheYFlip) {
  // Clockwise on screen from 3 o'clock to 12 o'clock is counter-clockwise with y up... no:
  // on screen y grows down, so sweep 0 from (60,50) to (50,40) turns up through the upper
  // right quarter; with y up that quarter runs counter-clockwise from 0 to 90 degrees.
  auto result = Import(Svg(R"(<path d="M 60 50 A 10 10 0 0 0 50 40"/>)"));
  // The reference points into the pattern that result owns. Assigning the next import to result
  // destroys that pattern, so the checks on arc have to come before it; big and ellipse follow the
  // same order. A wrong element type makes the cast throw std::bad_cast, which fails the test.
  auto& arc = dynamic_cast<const model::CArcEle&>(*result->pattern.GetAt(0));
  EXPECT_NEAR(arc.startAngle, 0, 1e-3);
  EXPECT_NEAR(arc.endAngle, 90, 1e-3);
  // The large sweep the other way covers the three other quarters.
  result = Import(Svg(R"(<path d="M 60 50 A 10 10 0 1 1 50 40"/>)"));
  auto& big = dynamic_cast<const model::CArcEle&>(*result->pattern.GetAt(0));
  // Both paths lie on the circle about (50, 50). This one runs clockwise from 0 degrees through
  // 270 and 180 to 90, but the element holds its angles counter-clockwise. The start angle of 90
  // is thus the path's end point, and 360 is the point where the path began.
  EXPECT_NEAR(big.startAngle, 90, 1e-3);
  EXPECT_NEAR(big.endAngle, 360, 1e-3);
  // The ellipse keeps its axes: rx 2 cm along x after a quarter turn of ry.
  result =
      Import(Svg(R"x(<ellipse cx="50" cy="50" rx="20" ry="10" transform="rotate(90 50 50)"/>)x"));
  auto& ellipse = dynamic_cast<const model::CEllipseEle&>(*result->pattern.GetAt(0));
  // A quarter turn can be held as swapped radii or as an angle, so the radii are compared without
  // asking which is X. The bounds below settle the direction: the 40 mm axis stands upright,
  // giving a box 2 cm wide and 4 cm high.
  EXPECT_NEAR(std::max(ellipse.radiusX, ellipse.radiusY), 2.0f, Tight);
  EXPECT_NEAR(std::min(ellipse.radiusX, ellipse.radiusY), 1.0f, Tight);
  const model::FRect b = ellipse.bounds;
  EXPECT_NEAR(b.maxX - b.minX, 2.0f, 1e-3);
  EXPECT_NEAR(b.maxY - b.minY, 4.0f, 1e-3);
}

TEST(SvgReaderTest, CurvesFlattenWithinTheTolerance) {
  // A cubic that only a polyline can follow: every chord's midpoint lies within 0.001 cm of
  // the true curve.
  const auto result = Import(Svg(R"(<path d="M 10 50 C 10 0 90 0 90 50 S 10 100 10 50"/>)"));
  ASSERT_EQ(result->pattern.Count(), 1);
  const CElement& poly = *result->pattern.GetAt(0);
  ASSERT_EQ(poly.type, model::TypePoly);
  // Evaluates the true curve at t from 0 to 1, in cm with y up like the imported points. Half 0 is
  // the C segment. Half 1 is the S segment, whose first control point is not written in the path:
  // it is (90, 0) mirrored about the joint (90, 50), which gives (90, 100).
  auto curve = [](double t, int half) {
    const double u = 1 - t;
    const double x0 = 10, x1 = half ? 10 : 10, x2 = half ? 90 : 90, x3 = half ? 10 : 90;
    const double y0 = 50, y1 = half ? 100 : 0, y2 = half ? 100 : 0, y3 = 50;
    (void)x1;
    const double bx =
        half ? u * u * u * 90 + 3 * u * u * t * 90 + 3 * u * t * t * x0 + t * t * t * x3
             : u * u * u * x0 + 3 * u * u * t * 10 + 3 * u * t * t * x2 + t * t * t * x3;
    const double by = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
    return model::FPoint{static_cast<float>(bx / 10), static_cast<float>(10 - by / 10)};
  };
  // Each half is sampled at 20001 points. The curve moves at most 150 mm per unit of t, so
  // neighbouring samples are no more than 0.00075 cm apart. Since the samples lie on the curve,
  // the distance to the nearest one is never less than the true distance, apart from rounding,
  // which keeps the upper limit below strict.
  std::vector<model::FPoint> truth;
  for (int half = 0; half < 2; ++half)
    for (int i = 0; i <= 20000; ++i) truth.push_back(curve(i / 20000.0, half));
  double worst = 0;
  // The midpoint is measured because a short chord strays farthest from its curve near the middle,
  // while its ends lie on the curve. The loop starts at 1, as each chord joins a point to the one
  // before it. worst ends up as the largest gap of the whole polyline.
  for (std::size_t i = 1; i < poly.points.size(); ++i) {
    const model::FPoint m{(poly.points[i - 1].x + poly.points[i].x) / 2,
                          (poly.points[i - 1].y + poly.points[i].y) / 2};
    double nearest = 1e9;
    for (const model::FPoint& p : truth)
      nearest = std::min(nearest, std::hypot(double(p.x - m.x), double(p.y - m.y)));
    worst = std::max(worst, nearest);
  }
  EXPECT_LT(worst, 0.001);
  EXPECT_GT(worst, 0.0001);  // and no finer than it needs to be
}

// Checks the chain from page size through viewBox to cm. The boxes have y up, so a shape at the
// top of the page has the large y values: in the first row a rect 48 px high on a 96 px page
// covers 1.27 to 2.54 cm.
TEST(SvgReaderTest, UnitsViewBoxAndAspect) {
  struct Case {
    std::string root;
    const char* body;
    model::FRect expected;
  };
  // By default the viewBox is scaled evenly and centred. On the 10 x 5 cm page, 100 units fit the
  // height at 0.05 cm each, so the 5 cm square leaves (10 - 5) / 2 = 2.5 cm on either side. "none"
  // stretches it to 10 cm, and xMinYMin puts it at the left. The last row has no width or height,
  // so 100 units count as 100 px, or 2.6458 cm, and the nested svg fills the upper right quarter.
  const Case cases[] = {
      // No viewBox: user units are px at 96 per inch; the page is 1 in high.
      {R"(width="96" height="96")", R"(<rect width="96" height="48"/>)", {0, 1.27f, 2.54f, 2.54f}},
      {R"(width="2in" height="1in" viewBox="0 0 200 100")",
       R"(<rect width="100" height="100"/>)",
       {0, 0, 2.54f, 2.54f}},
      {R"(width="10cm" height="5cm" viewBox="0 0 100 100")",
       R"(<rect width="100" height="100"/>)",
       {2.5f, 0, 7.5f, 5}},
      {R"(width="10cm" height="5cm" viewBox="0 0 100 100" preserveAspectRatio="none")",
       R"(<rect width="100" height="100"/>)",
       {0, 0, 10, 5}},
      {R"(width="10cm" height="5cm" viewBox="0 0 100 100" preserveAspectRatio="xMinYMin meet")",
       R"(<rect width="100" height="100"/>)",
       {0, 0, 5, 5}},
      {R"(width="72pt" height="72pt")",
       R"(<rect width="1in" height="0.5in"/>)",
       {0, 1.27f, 2.54f, 2.54f}},
      {R"(viewBox="0 0 100 100")",
       R"(<svg x="50" y="0" width="50" height="50" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)",
       {1.3229f, 1.3229f, 2.6458f, 2.6458f}},
  };
  for (const Case& c : cases) {
    const auto result = Import(Svg(c.body, c.root));
    ASSERT_TRUE(result->ok) << c.root;
    const model::FRect b = Bounds(result->pattern);
    EXPECT_NEAR(b.minX, c.expected.minX, 1e-3) << c.root;
    EXPECT_NEAR(b.minY, c.expected.minY, 1e-3) << c.root;
    EXPECT_NEAR(b.maxX, c.expected.maxX, 1e-3) << c.root;
    EXPECT_NEAR(b.maxY, c.expected.maxY, 1e-3) << c.root;
  }
}

// Three elements survive: the circle that sets visibility back to visible inside a hidden group,
// and the two uses that resolve. display:none differs from visibility in that it removes the whole
// subtree. The definitions draw nothing where they stand, and neither the dangling reference nor
// the element of a foreign namespace makes the import fail.
TEST(SvgReaderTest, HiddenPartsAndDefinitionsAreLeftOutUsesAreDrawn) {
  const auto result = Import(Svg(R"(
    <defs><circle id="dot" r="2"/></defs>
    <symbol id="mark" viewBox="0 0 10 10"><rect width="10" height="10"/></symbol>
    <g style="display:none"><rect width="5" height="5"/></g>
    <g visibility="hidden"><rect width="5" height="5"/><circle r="1" visibility="visible"/></g>
    <rect width="5" height="5" fill="none" stroke="none"/>
    <rect width="5" height="5" display="none"/>
    <use xlink:href="#dot" x="50" y="50"/>
    <use href="#mark" x="10" y="10" width="20" height="20"/>
    <use href="#missing"/>
    <sodipodi:namedview xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"/>)"));
  ASSERT_TRUE(result->ok) << testing::Messages(result->notifier);
  ASSERT_EQ(result->pattern.Count(), 3);
  EXPECT_EQ(result->pattern.GetAt(0)->type, model::TypeCircle);  // the visible one
  EXPECT_EQ(result->pattern.GetAt(1)->type, model::TypeCircle);
  // The dot has no centre of its own, so it lands at the use's offset of 50 mm.
  EXPECT_NEAR(result->pattern.GetAt(1)->points[0].x, 5, Tight);
  // The symbol's 10 unit viewBox is fitted into the use's 20 x 20 box at (10, 10). The rect
  // therefore covers 10 to 30 mm, which is 1 to 3 cm across, and its top edge lies at 10 - 1 = 9
  // cm.
  const model::FRect mark = result->pattern.GetAt(2)->bounds;
  EXPECT_NEAR(mark.minX, 1, Tight);
  EXPECT_NEAR(mark.maxX, 3, Tight);
  EXPECT_NEAR(mark.maxY, 9, Tight);
}

// Three of the six shapes are left: the st0 rect, the circle with its own stroke, and the circle
// in the group. Had the @media print block been applied, the first would be missing; had "g
// circle" been applied, the last would be. The rect of class "x st2" goes because a class
// attribute is a list in which one match is enough.
TEST(SvgReaderTest, StyleSheetsOfIllustrationPrograms) {
  const auto result = Import(Svg(R"(
    <style type="text/css"><![CDATA[
      /* as illustration programs write them */
      .st0{fill:none;stroke:#FF0000;}
      .st1{display:none;}
      rect.st2, #b {fill:none;stroke:none}
      g circle{display:none}
      @media print { .st0{display:none} }
    ]]></style>
    <rect class="st0" width="5" height="5"/>
    <rect class="st1" width="5" height="5"/>
    <rect class="x st2" width="5" height="5"/>
    <circle id="b" r="3"/>
    <circle class="st2" style="stroke:#0000FF" r="4"/>
    <g><circle r="5"/></g>)"));
  ASSERT_TRUE(result->ok);
  ASSERT_EQ(result->pattern.Count(), 3);
  EXPECT_EQ(result->pattern.GetAt(0)->color, 0x0000FFu);         // red, 0x00BBGGRR
  EXPECT_EQ(result->pattern.GetAt(1)->color, 0xFF0000u);         // the style attribute wins
  EXPECT_EQ(result->pattern.GetAt(2)->type, model::TypeCircle);  // descendant rule skipped
}

TEST(SvgReaderTest, PlacementAndImportScale) {
  // In cm with y up, so minY is the lower edge and maxY the upper one. The area is 18.6 cm wide
  // and 27 cm high.
  const model::FRect printable{1.2f, 1.7f, 19.8f, 28.7f};
  const std::string root = R"(width="100mm" height="100mm" viewBox="0 0 100 100")";
  // Inside already: stays where the SVG puts it.
  auto inside = Import(Svg(R"(<rect x="20" y="20" width="10" height="10"/>)", root), printable);
  EXPECT_NEAR(Bounds(inside->pattern).minX, 2, Tight);
  // Partly outside: moved the least that brings it in.
  auto outside = Import(Svg(R"(<rect x="0" y="90" width="10" height="10"/>)", root), printable);
  // The rect starts at x 0 to 1 and y 0 to 1 cm. It needs 1.2 cm to the right and 1.7 cm up to
  // touch the printable corner, and no more; maxX at 2.2 shows that it was moved and not resized.
  EXPECT_NEAR(Bounds(outside->pattern).minX, 1.2f, Tight);
  EXPECT_NEAR(Bounds(outside->pattern).minY, 1.7f, Tight);
  EXPECT_NEAR(Bounds(outside->pattern).maxX, 2.2f, Tight);
  // Larger than the page: hangs from the printable top-left corner, at real size.
  auto large = Import(Svg(R"(<rect width="300" height="400"/>)", root), printable);
  // At 30 x 40 cm the rect exceeds the printable area both ways, so no shift can bring it in. Its
  // left and top edges are lined up instead, and the rest runs out to the right and below.
  EXPECT_NEAR(Bounds(large->pattern).minX, 1.2f, Tight);
  EXPECT_NEAR(Bounds(large->pattern).maxY, 28.7f, Tight);
  EXPECT_NEAR(Bounds(large->pattern).maxX - 1.2f, 30, 1e-3);
  // The import scale multiplies sizes.
  auto scaled = Import(Svg(R"(<circle cx="50" cy="50" r="10"/>)", root), printable, 2.5);
  EXPECT_NEAR(dynamic_cast<const model::CCircleEle&>(*scaled->pattern.GetAt(0)).radius, 2.5f,
              Tight);
}

TEST(SvgReaderTest, BadFilesAreRefusedWithOneMessage) {
  // Each entity from b to g repeats the one before it 20 times, so one &g; stands for 20^6, or 64
  // million, copies of a. It is used in an attribute, in text and in path data. The file is tiny,
  // so its own size says nothing about what expanding it would cost.
  const std::string bomb = R"(<?xml version="1.0"?>
<!DOCTYPE svg [
 <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
 <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
 <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
 <!ENTITY g "&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;">
]>
<svg xmlns="http://www.w3.org/2000/svg"><text id="&g;">&g;</text><path d="M0 0 L&g;"/></svg>)";
  std::string wide = "<!DOCTYPE svg [<!ENTITY w \"" + std::string(100000, '1') + "\">]>" +
                     Svg(std::string("<path d=\"M0 0 L") + std::string(2000, ' ') + "\"/>");
  for (int i = 0; i < 200; ++i) wide += "";
  // The same growth without nesting: a value of 60,000 characters referenced 1000 times in one
  // attribute makes 60 million characters from a file of about 64 KB. A limit on the depth of
  // entities alone would let this through.
  std::string manyRefs = "<!DOCTYPE svg [<!ENTITY w \"" + std::string(60000, '1') +
                         "\">]>" + Svg("<path d=\"M0 0 L" + [] {
                           std::string refs;
                           for (int i = 0; i < 1000; ++i) refs += "&w;";
                           return refs;
                         }() + " 1\"/>");
  struct Case {
    std::string text;
    // A piece of the expected message, or null for a file that has to import.
    const char* fault;
  };
  const Case cases[] = {
      {"", "empty"},
      {"not xml at all", "well-formed"},
      {"<svg><g></svg>", "well-formed"},
      {"<html><body/></html>", "no svg root"},
      {bomb, "entity expansion refused"},
      {Svg(R"(<image width="10" height="10" href="logo.png"/>)"), "nothing in it can be cut"},
      {Svg(R"(<g><g/></g><rect width="10" height="10" display="none"/>)"),
       "only pictures or empty groups"},
      {manyRefs, "entity"},
      {"<?xml version=\"1.0\"?><!DOCTYPE svg SYSTEM \"http://example.invalid/x.dtd\">" +
           Svg("<rect width=\"1\" height=\"1\"/>"),
       nullptr},  // an external DTD is never fetched: the file imports
  };
  for (const Case& c : cases) {
    const auto result = Import(c.text);
    if (c.fault == nullptr) {
      EXPECT_TRUE(result->ok) << testing::Messages(result->notifier);
      continue;
    }
    // The first 60 characters are enough to tell the cases apart without printing a text of many
    // kilobytes. Starting at position 0 is valid even for the empty text, where substr gives an
    // empty string.
    EXPECT_FALSE(result->ok) << c.text.substr(0, 60);
    EXPECT_EQ(result->pattern.Count(), 0);
    // An assertion, as the next line reads entry 0. The exact count also catches a reader that
    // reports the same failure twice, once where it is found and once on the way out.
    ASSERT_EQ(result->notifier.entries.size(), 1u) << c.text.substr(0, 60);
    const std::string& message = result->notifier.entries[0].text;
    EXPECT_TRUE(message.starts_with("Failed to import test.svg: ")) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
  }
}

// What the public test suites showed wrong, each with a fixture that showed it. The page is
// 100 mm with 1 mm user units, so (x, y) lands at (x / 10, 10 - y / 10) cm.
TEST(SvgReaderTest, CasesOfThePublicSuites) {
  constexpr int Unchecked = -1;
  // A row gives the number of elements and the box around all of them. lastType and open look at
  // the last element alone, so earlier elements of a row are covered by count and box.
  struct Case {
    const char* what;
    std::string svg;
    int count;
    model::FRect box;
    int lastType = Unchecked;
    bool open = false;  // a polyline checked by lastType is closed unless this says
  };
  // Written out again because the root argument of Svg replaces its default; rows that add a root
  // attribute append it to this.
  const std::string page = R"(width="100mm" height="100mm" viewBox="0 0 100 100")";
  // Lengths in absolute units become px first, and px are user units: 10.58333 Q is 10 px and so
  // 10 mm on this page, not 2.6 mm. In the em row x is 5, the width 2 x 5 = 10 and the height 1rem
  // = 20, giving 0.5 to 1.5 by 7.5 to 9.5 cm. For the rounded clip, the diagonal meets the corner
  // arc at 10 - 10 / sqrt(2) = 2.9289 mm.
  const Case cases[] = {
      {"an outline icon's root paints with the text colour",
       Svg(R"(<circle cx="50" cy="50" r="10"/><path d="M10 10 L20 20"/>)",
           page + R"( fill="none" stroke="currentColor")"),
       2,
       {1, 4, 6, 9}},
      {"a half disc keeps its flat side",
       Svg(R"(<path d="M 10 50 A 40 40 0 0 1 90 50 Z"/>)"),
       1,
       {1, 5, 9, 9},
       model::TypePoly},
      {"the transform property of a style attribute",
       Svg(R"x(<rect width="10" height="10" style="transform: scale(2)"/>)x"),
       1,
       {0, 8, 2, 10}},
      {"the transform property of a style sheet takes the attribute's place, with CSS units",
       Svg(R"x(<style>#r{transform: translate(20px, 30px) rotate(0.25turn)}</style>
              <rect id="r" width="10" height="10" transform="translate(50 50)"/>)x"),
       1,
       {1, 6, 2, 7}},
      {"a malformed transform is ignored",
       Svg(R"(<rect width="10" height="10" transform="qwe"/>)"),
       1,
       {0, 9, 1, 10}},
      {"a use of its own ancestor is left out, the rest draws",
       Svg(R"(<g id="g1"><use href="#g1" x="20"/><rect width="10" height="10"/></g>)"),
       1,
       {0, 9, 1, 10}},
      {"uses that refer to each other are left out",
       Svg(R"(<g id="a"><use href="#b"/></g><g id="b"><use href="#a"/>
              <circle cx="50" cy="50" r="5"/></g><use id="u" href="#u"/>)"),
       1,
       {4.5f, 4.5f, 5.5f, 5.5f}},
      {"em takes the element's font size, rem the root's",
       Svg(R"(<g font-size="5"><rect x="1em" y="1em" width="2em" height="1rem"/></g>)",
           page + R"( font-size="20")"),
       1,
       {0.5f, 7.5f, 1.5f, 9.5f}},
      {"Q, ch, vw, vh, vmin and vmax",
       // 10 px is 2.6458 mm, which is 10.5833 Q.
       Svg(R"(<rect x="10vw" y="10vh" width="4ch" height="10vmin" font-size="5"/>
              <rect x="10vmax" width="10.58333Q" height="10"/>)"),
       2,
       {1, 8, 2, 10}},
      {"an ellipse's missing or negative radius takes the other's",
       Svg(R"(<ellipse cx="50" cy="50" ry="10"/><ellipse cx="50" cy="50" rx="10" ry="-5"/>
              <ellipse cx="50" cy="50"/>)"),
       2,
       {4, 4, 6, 6},
       model::TypeCircle},
      {"elements written in an internal entity",
       R"(<!DOCTYPE svg [<!ENTITY R "<rect width='10' height='10'/>">]>)" +
           Svg(R"x(<g>&R;</g><g transform="translate(20 0)">&R;</g>)x"),
       2,
       {0, 9, 3, 10}},
      {"path data that does not begin with a moveto draws nothing",
       Svg(R"(<path d="L 10 10 L 20 20"/><path d="M 0 0 L 10 10"/>)"),
       1,
       {0, 9, 1, 10}},
      {"a switch draws its first child whose conditions hold",
       Svg(R"(<switch><rect systemLanguage="ru" width="50" height="50"/>
                      <unknown/>
                      <rect requiredExtensions="http://example.org/x" width="50" height="50"/>
                      <rect systemLanguage="de, en-US" width="10" height="10"/>
                      <rect width="50" height="50"/></switch>
              <circle cx="50" cy="50" r="50" systemLanguage="fr"/>)"),
       1,
       {0, 9, 1, 10}},
      // Clipping: what is cut is what shows.
      {"a filled shape clipped gives the outline of what shows",
       Svg(R"x(<clipPath id="c"><rect x="20" y="20" width="40" height="40" fill="none"/></clipPath>
              <rect width="40" height="40" clip-path="url(#c)"/>)x"),
       1,
       {2, 6, 4, 8},
       model::TypePoly},
      {"a stroked line clipped gives the piece that shows",
       Svg(R"x(<clipPath id="c"><rect x="20" width="40" height="100"/></clipPath>
              <path d="M 0 30 L 100 30" fill="none" stroke="black" clip-path="url(#c)"/>)x"),
       1,
       {2, 7, 6, 7},
       model::TypePoly,
       true},
      {"a shape wholly inside its clip stays exact",
       Svg(R"x(<clipPath id="c"><rect width="100" height="100"/></clipPath>
              <g clip-path="url(#c)"><circle cx="50" cy="50" r="10"/></g>)x"),
       1,
       {4, 4, 6, 6},
       model::TypeCircle},
      {"a clip path in the element's bounding box",
       Svg(R"x(<clipPath id="b" clipPathUnits="objectBoundingBox"><rect width="0.5" height="1"/>
              </clipPath><rect x="20" y="20" width="40" height="40" clip-path="url(#b)"/>)x"),
       1,
       {2, 4, 4, 8}},
      {"a clip path's reference to itself, and one to nothing, clip nothing",
       Svg(R"x(<clipPath id="c" clip-path="url(#c)"><rect width="50" height="50"/></clipPath>
              <rect x="10" width="50" height="50" clip-path="url(#c)"/>
              <rect width="10" height="10" clip-path="url(#missing)"/>)x"),
       2,
       {0, 5, 5, 10}},
      {"a rounded rectangle clips with its corners",
       Svg(R"x(<clipPath id="c"><rect width="50" height="50" rx="10"/></clipPath>
              <line x2="50" y2="50" stroke="black" clip-path="url(#c)"/>)x"),
       1,
       {0.29289f, 5.29289f, 4.70711f, 9.70711f},
       model::TypePoly,
       true},
      {"a mask shows what it paints in any colour but black",
       Svg(R"x(<mask id="m"><rect x="20" width="20" height="100" fill="white"/>
                           <rect x="30" width="5" height="100"/></mask>
              <rect width="100" height="100" mask="url(#m)"/>)x"),
       1,
       {2, 0, 4, 10}},
      {"an outline clipped across its start is one cut",
       Svg(R"x(<clipPath id="c"><rect width="100" height="30"/></clipPath>
              <rect x="10" y="10" width="20" height="40" rx="5" fill="none" stroke="black"
                    clip-path="url(#c)"/>)x"),
       1,
       {1, 7, 3, 9},
       model::TypePoly,
       true},
      {"a mask holding a picture hides nothing",
       Svg(R"x(<mask id="m"><image width="10" height="10" href="a.png"/></mask>
              <rect width="50" height="50" mask="url(#m)"/>)x"),
       1,
       {0, 5, 5, 10}},
      {"a nested svg clips to its viewport",
       Svg(R"x(<svg x="10" y="10" width="20" height="20"><rect width="50" height="50"/></svg>)x"),
       1,
       {1, 7, 3, 9}},
      {"percentages inside a nested svg are of its viewport",
       Svg(R"x(<svg width="20" height="20" viewBox="0 0 10 10">
              <rect width="50%" height="50%"/></svg>)x"),
       1,
       {0, 9, 1, 10}},
      {"a symbol without a size fills the use's 100 % viewport and clips to it",
       Svg(R"x(<symbol id="s" viewBox="0 0 10 10"><rect width="5" height="5"/>
              <rect x="20" width="5" height="5"/></symbol><use href="#s"/>)x"),
       1,
       {0, 5, 5, 10}},
      {"a use gives a referenced svg its width and height",
       Svg(R"x(<defs><svg id="v" width="10" height="10" viewBox="0 0 10 10">
              <rect width="10" height="10"/></svg></defs><use href="#v" width="40" height="40"/>)x"),
       1,
       {0, 6, 4, 10}},
  };
  for (const Case& c : cases) {
    // Names the row in each failure message. The ASSERT lines below leave the whole test, not just
    // this round of the loop, so rows after such a failure are not run.
    SCOPED_TRACE(c.what);
    const auto result = Import(c.svg);
    ASSERT_TRUE(result->ok) << testing::Messages(result->notifier);
    // The count has to hold before GetAt(c.count - 1) is used. It also tells apart results that
    // share a box: the black bar inside the white mask strip must not split the rect, and an
    // outline clipped across its start must come out as one piece, not two that meet there.
    ASSERT_EQ(result->pattern.Count(), c.count);
    const model::FRect b = Bounds(result->pattern);
    EXPECT_NEAR(b.minX, c.box.minX, 1e-3);
    EXPECT_NEAR(b.minY, c.box.minY, 1e-3);
    EXPECT_NEAR(b.maxX, c.box.maxX, 1e-3);
    EXPECT_NEAR(b.maxY, c.box.maxY, 1e-3);
    // In the ellipse row this is the second ellipse, since the third has no radius and draws
    // nothing. Its ry of -5 is replaced by rx 10, which makes it a circle.
    const CElement& last = *result->pattern.GetAt(c.count - 1);
    if (c.lastType != Unchecked) {
      EXPECT_EQ(last.type, c.lastType);
    }
    // Closed means that the last point repeats the first exactly, without a tolerance. The check
    // runs for rows that ask for TypePoly; a polyline in a row without lastType is not tested for
    // it. A filled shape that is clipped must close along the clip's edge, while a clipped stroke
    // keeps its loose ends.
    if (last.type == model::TypePoly && c.lastType == model::TypePoly) {
      EXPECT_EQ(last.points.front() == last.points.back(), !c.open);
    }
  }
}

TEST(SvgReaderTest, CurrentColorAndLinksInText) {
  // The colour is set on the group and the rect carries no paint of its own, so the red has to
  // arrive through two inherited properties: stroke as currentColor, and color as its value.
  const auto result = Import(Svg(R"(
    <g color="red" fill="none" stroke="currentColor"><rect width="5" height="5"/></g>
    <text x="10" y="50">Open <a href="https://example.org"><tspan>late</tspan></a>!</text>)"));
  ASSERT_TRUE(result->ok);
  ASSERT_EQ(result->pattern.Count(), 2);
  EXPECT_EQ(result->pattern.GetAt(0)->color, 0x0000FFu);  // red, 0x00BBGGRR
  // The text before the link, the tspan inside it and the "!" after it are joined into one string
  // in document order, with the blank after "Open" kept. Split at the link, they would also break
  // the count of 2 above.
  EXPECT_EQ(dynamic_cast<const lettering::CTextEle&>(*result->pattern.GetAt(1)).text, "Open late!");
}

TEST(SvgReaderTest, FilesPastTenMegabytesImport) {
  std::string body;
  const std::string group = "<g class=\"" + std::string(90, 'x') + "\"/>\n";
  // A group line is 10 + 90 + 4 = 104 characters, so 110,000 of them make about 11.4 million. The
  // groups are empty and draw nothing, which leaves the circle as the single element.
  for (int i = 0; i < 110'000; ++i) body += group;
  const auto result = Import(Svg(body + R"(<circle cx="50" cy="50" r="10"/>)"));
  EXPECT_TRUE(result->ok) << testing::Messages(result->notifier);
  EXPECT_EQ(result->pattern.Count(), 1);
}

TEST(SvgReaderTest, UsesThatMultiplyEachOtherAreBounded) {
  // Ten levels of ten uses each would draw 10^10 circles.
  std::string body = R"(<defs><circle id="l0" r="1"/>)";
  // Level n holds ten uses of level n - 1, down to the circle l0. The body has just 100 of these
  // uses, so the limit has to count what they expand to, not what the file contains. None of the
  // references forms a cycle, so a check for self-reference would not stop this either.
  for (int level = 1; level <= 10; ++level) {
    body += "<g id=\"l" + std::to_string(level) + "\">";
    for (int i = 0; i < 10; ++i) body += "<use href=\"#l" + std::to_string(level - 1) + "\"/>";
    body += "</g>";
  }
  body += R"(</defs><use href="#l10"/>)";
  const auto result = Import(Svg(body));
  EXPECT_FALSE(result->ok);
  EXPECT_NE(testing::Messages(result->notifier).find("too large"), std::string::npos);
}

TEST(SvgReaderTest, OpenRouteReadsSvgByExtension) {
  RecordingNotifier notifier;
  document::FormatRegistry formats;
  // The extension is registered in lower case while the file below is called Logo.SVG, so opening
  // it also shows that the match ignores case.
  formats.Add({"SVG", "", {"svg"}, std::make_unique<SvgFormatReader>(), nullptr});
  document::DocumentServices services;
  // A plain pointer to a local. formats and services are declared before doc and so are destroyed
  // after it.
  services.formats = &formats;
  document::CCutDoc doc(notifier, services);
  const auto good = testing::ScratchFile("svg_reader_test", "Logo.SVG",
                                         Svg(R"(<circle cx="50" cy="50" r="10"/>)"));
  ASSERT_TRUE(doc.OnOpenDocument(good.string())) << testing::Messages(notifier);
  EXPECT_EQ(doc.Pattern().Count(), 1);
  EXPECT_EQ(doc.QuickSavePath(), "");  // an import asks for a name on save
  const auto bad = testing::ScratchFile("svg_reader_test", "broken.svg", "<svg><path d=");
  EXPECT_FALSE(doc.OnOpenDocument(bad.string()));
  // One entry after both calls: the good file added none and the broken one added exactly one.
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find(bad.string()), std::string::npos);
  // A refused file leaves the open document as it was, with the circle and the path of the first
  // file still in place.
  EXPECT_EQ(doc.Pattern().Count(), 1);
  EXPECT_EQ(doc.GetPathName(), good.string());
}

TEST(SvgReaderTest, FilesOfRealWriters) {
  using T = std::vector<int>;
  constexpr int Poly = model::TypePoly, Circle = model::TypeCircle, Ellipse = model::TypeEllipse,
                Round = model::TypeRound;
  struct Case {
    const char* file;
    T leading;         // the types of the first elements, in file order
    int count;         // -1: at least as many as `leading`
    model::FRect box;  // minX, maxY, maxX checked; a minY below 0 is not checked
  };
  const Case cases[] = {
      // The sign: a 90 x 50 mm rounded frame at (5, 5) mm on a 60 mm high page.
      {"inkscape_plain.svg", {Round, Circle, Ellipse, Poly, Poly}, 5, {0.5f, 0.5f, 9.5f, 5.5f}},
      {"inkscape_paths.svg", {Poly, Circle, Ellipse, Poly, Poly}, 5, {0.5f, 0.5f, 9.5f, 5.5f}},
      // cairo writes circles as Bezier curves and lettering as glyph symbols it uses.
      {"cairo_surface.svg", {Poly, Poly, Poly, Poly}, -1, {1, -1, 8.5f, 5}},
      {"svgwrite_shapes.svg",
       {Round, Circle, Ellipse, Poly, Poly, Poly, Circle},
       7,
       {0.5f, -1, 9.2f, 5.5f}},
      // The page frame is neither filled nor stroked: the plot border and the axis labels
      // (texts without fonts here: their boxes have height only) bound what shows.
      {"gnuplot_plot.svg", {}, -1, {1.0186f, -1, 10.0274f, 7.6660f}},
  };
  // These files go through ImportFile and not the Import helper, with no printable area or scale
  // set, so the boxes are the positions the files themselves give.
  for (const Case& c : cases) {
    RecordingNotifier notifier;
    document::CPattern pattern;
    CSvgReader reader(notifier);
    ASSERT_TRUE(reader.ImportFile(testing::SourceData(c.file).string(), pattern)) << c.file;
    EXPECT_TRUE(notifier.entries.empty()) << c.file << ": " << testing::Messages(notifier);
    // Has to hold before the loop over leading, which reads that many elements by index. A row
    // with an empty leading list passes here and has no types checked.
    ASSERT_GE(pattern.Count(), static_cast<int>(c.leading.size())) << c.file;
    if (c.count >= 0) {
      EXPECT_EQ(pattern.Count(), c.count) << c.file;
    }
    for (std::size_t i = 0; i < c.leading.size(); ++i)
      EXPECT_EQ(pattern.GetAt(static_cast<int>(i))->type, c.leading[i]) << c.file << " #" << i;
    // Import does this for the other tests; here it has to be done by hand before Bounds reads the
    // stored boxes.
    for (const auto& e : pattern.Elements()) e->RecalcBounds();
    const model::FRect b = Bounds(pattern);
    EXPECT_NEAR(b.minX, c.box.minX, 2e-3) << c.file;
    if (c.box.minY >= 0) {
      EXPECT_NEAR(b.minY, c.box.minY, 2e-3) << c.file;
    }
    EXPECT_NEAR(b.maxX, c.box.maxX, 2e-3) << c.file;
    EXPECT_NEAR(b.maxY, c.box.maxY, 2e-3) << c.file;
  }
}

}  // namespace
}  // namespace kerf::import
