// DXF import: each entity parser and the conversion through small hand-written files,
// block expansion with its bounds, and damaged input that must end cleanly.
#include "import/dxf_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/pattern.h"
#include "import/tests/import_fixtures.h"
#include "lettering/text_ele.h"
#include "model/arc_ele.h"
#include "model/block_ele.h"

namespace kerf::import {
namespace {

using model::FPoint;

// One DXF group: the code on its own line, then the value on the next. The value is passed as text
// so that tests can also write malformed or out-of-range numbers.
std::string G(int code, const std::string& value) {
  return std::to_string(code) + "\n" + value + "\n";
}

// Wraps the entities in a complete file with header and EOF. The BLOCKS section is written only
// when there are blocks, and comes before ENTITIES; tests of truncated files cut this text or
// build their own.
std::string Dxf(const std::string& entities, const std::string& blocks = "") {
  std::string out =
      G(0, "SECTION") + G(2, "HEADER") + G(9, "$ACADVER") + G(1, "AC1009") + G(0, "ENDSEC");
  if (!blocks.empty()) out += G(0, "SECTION") + G(2, "BLOCKS") + blocks + G(0, "ENDSEC");
  out += G(0, "SECTION") + G(2, "ENTITIES") + entities + G(0, "ENDSEC") + G(0, "EOF");
  return out;
}

// `extra` goes between the layer and the coordinates, so it can add a line type or a second layer
// group. std::to_string writes six decimals.
std::string Line(float x1, float y1, float x2, float y2, const std::string& extra = "") {
  return G(0, "LINE") + G(8, "0") + extra + G(10, std::to_string(x1)) + G(20, std::to_string(y1)) +
         G(11, std::to_string(x2)) + G(21, std::to_string(y2));
}

// The base point is (0, 0), so an insert's position is where the block's own origin lands.
std::string Block(const std::string& name, const std::string& entities) {
  return G(0, "BLOCK") + G(8, "0") + G(2, name) + G(70, "0") + G(10, "0") + G(20, "0") + entities +
         G(0, "ENDBLK");
}

// Coordinates are doubles so that a test can pass 1e39, which std::to_string writes out in full
// digits and which lies beyond the float range.
std::string Insert(const std::string& name, double x = 0, double y = 0, double angle = 0) {
  return G(0, "INSERT") + G(2, name) + G(10, std::to_string(x)) + G(20, std::to_string(y)) +
         G(50, std::to_string(angle));
}

// Owns the pattern that At and BlockAt return references into, so the result must stay alive as
// long as those references are used.
struct Result {
  bool ok = false;
  document::CPattern pattern;
  std::string messages;
  float scale = 0;

  const model::CElement& At(int i) const { return *pattern.GetAt(i); }
  // A cast to a reference throws std::bad_cast when the element is no block, so a wrong type ends
  // the test instead of giving a null pointer.
  const model::CBlockEle& BlockAt(int i) const {
    return dynamic_cast<const model::CBlockEle&>(At(i));
  }
};

// Runs one import from bytes to result with a fresh reader and notifier. The limits have to be set
// before ImportFile, and messages and scale are copied out before the reader and notifier go away.
// Every call passes the same scratch file name, so the bytes are written and read within one call.
std::unique_ptr<Result> Read(const std::string& bytes, DxfConversionLimits limits = {}) {
  auto out = std::make_unique<Result>();
  const auto path = testing::ScratchFile("dxf_reader_test", "input.dxf", bytes);
  RecordingNotifier notifier;
  CDxfReader reader(notifier);
  reader.SetLimits(limits);
  out->ok = reader.ImportFile(path.string(), out->pattern);
  out->messages = testing::Messages(notifier);
  out->scale = reader.Scale();
  return out;
}

// Expected points are in centimetres while the files are written in millimetres. The size check
// returns from this helper before the loop could index past the end; the calling test still goes
// on after such a failure.
void ExpectPoints(const model::CElement& element, std::vector<FPoint> expected) {
  ASSERT_EQ(element.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(element.points[i].x, expected[i].x, 1e-5) << i;
    EXPECT_NEAR(element.points[i].y, expected[i].y, 1e-5) << i;
  }
}

TEST(DxfReaderTest, LinesInMillimetresOrInchesAfterTheUnitsMarker) {
  // Without a marker a file unit is a millimetre: (100, 50) becomes (10, 5) cm.
  const auto mm = Read(Dxf(Line(0, 0, 100, 50)));
  EXPECT_TRUE(mm->ok);
  EXPECT_EQ(mm->messages, "");
  ASSERT_EQ(mm->pattern.Count(), 1);
  EXPECT_EQ(mm->At(0).type, model::TypePoly);
  EXPECT_EQ(mm->At(0).layer, model::VectorLayer);
  EXPECT_EQ(mm->At(0).id, 1);
  ExpectPoints(mm->At(0), {{0, 0}, {10, 5}});

  // The marker counts for entities before it, too.
  const auto inch =
      Read(Dxf(Line(0, 0, 100, 50) + G(0, "TEXT") + G(1, "units english") + G(0, "POINT")));
  // With the marker a file unit is an inch, so 100 becomes 100 × 2.54 = 254 cm. The line stands
  // before the marker in the file, so scaling has to wait until the entities are read.
  EXPECT_EQ(inch->scale, 2.54f);
  // The marker text is still converted as an ordinary text, and the POINT adds no element.
  ASSERT_EQ(inch->pattern.Count(), 2);
  ExpectPoints(inch->At(0), {{0, 0}, {254, 127}});
  EXPECT_EQ(inch->At(1).type, model::TypeText);
}

TEST(DxfReaderTest, ArcsCirclesAndLineTypes) {
  const auto got = Read(Dxf(G(0, "CIRCLE") + G(10, "10") + G(20, "20") + G(40, "5") + G(0, "ARC") +
                            G(10, "0") + G(20, "0") + G(40, "10") + G(50, "350") + G(51, "10") +
                            G(6, "BYLAYER") + Line(0, 0, 1, 1, G(6, "BYLAYER")) +
                            Line(0, 0, 1, 1, G(6, "continuous")) + Line(0, 0, 1, 1)));
  // The count covers the circle, the arc and three lines. BYLAYER gives line type 1, while
  // "continuous" and a missing group 6 both give 0.
  ASSERT_EQ(got->pattern.Count(), 5);
  const auto& circle = dynamic_cast<const model::CArcEle&>(got->At(0));
  EXPECT_EQ(circle.GetCentre(), (FPoint{1.0f, 2.0f}));
  EXPECT_FLOAT_EQ(circle.radius, 0.5f);
  EXPECT_EQ(circle.startAngle, 0.0f);
  EXPECT_EQ(circle.endAngle, 360.0f);
  EXPECT_EQ(circle.lineType, 0);
  const auto& arc = dynamic_cast<const model::CArcEle&>(got->At(1));
  EXPECT_EQ(arc.startAngle, 350.0f);
  // The arc runs from 350 to 10 degrees through zero. A whole turn is added to the end, 10 + 360 =
  // 370, so the end stays above the start and the sweep is 20 degrees.
  EXPECT_EQ(arc.endAngle, 370.0f);
  EXPECT_EQ(arc.lineType, 1);
  EXPECT_EQ(got->At(2).lineType, 1);
  EXPECT_EQ(got->At(3).lineType, 0);
  EXPECT_EQ(got->At(4).lineType, 0);
}

TEST(DxfReaderTest, Texts) {
  struct Case {
    std::string entity;
    std::string text;  // empty: no element
    float height = 0;
  };
  // Places the text at (10, 20) mm with an angle of 30 degrees; only kind, value and height vary.
  auto text = [](const std::string& kind, const std::string& value, const std::string& height) {
    return G(0, kind) + G(10, "10") + G(20, "20") + G(40, height) + G(50, "30") + G(1, value);
  };
  // Heights are converted to centimetres and held between 0.5 and 3: 10 mm gives 1, 50 mm would be
  // 5 and becomes 3, 2 mm would be 0.2 and becomes 0.5. In MTEXT the font and height codes are
  // removed without the \H2.5 changing the height, while a semicolon that ends no code stays in
  // the text. A leading # leaves the text out.
  const std::vector<Case> cases = {
      {text("TEXT", "ten", "10"), "ten", 1.0f},
      {text("TEXT", "big", "50"), "big", 3.0f},
      {text("TEXT", "small", "2"), "small", 0.5f},
      {G(0, "TEXT") + G(1, "default"), "default", 0.5f},  // 0.8 mm, clamped
      {text("TEXT", "#hidden", "10"), ""},
      {text("MTEXT", "\\fArial|b0;\\H2.5;Hello", "10"), "Hello", 1.0f},
      {text("MTEXT", "ends with;", "10"), "ends with;", 1.0f},
  };
  // The font must be given to the reader before the import, so this test drives the reader itself
  // instead of calling Read.
  lettering::LogFont font = lettering::DefaultTextFont();
  font.SetFaceName("Stroke Face");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entity);
    const auto path = testing::ScratchFile("dxf_reader_test", "text.dxf", Dxf(c.entity));
    RecordingNotifier notifier;
    CDxfReader reader(notifier);
    reader.SetTextFont(font);
    document::CPattern pattern;
    ASSERT_TRUE(reader.ImportFile(path.string(), pattern));
    if (c.text.empty()) {
      EXPECT_EQ(pattern.Count(), 0);
      // An empty pattern has no element 0 to look at.
      continue;
    }
    ASSERT_EQ(pattern.Count(), 1);
    const auto& element = dynamic_cast<const lettering::CTextEle&>(*pattern.GetAt(0));
    EXPECT_EQ(element.text, c.text);
    EXPECT_FLOAT_EQ(element.height, c.height);
    EXPECT_EQ(element.font.FaceName(), "Stroke Face");
    // Matches group code 10 on a line of its own. The case without a position has no angle group
    // either, so both checks are skipped for it.
    if (c.entity.find("\n10\n") != std::string::npos) {
      EXPECT_EQ(element.Anchor(), (FPoint{1.0f, 2.0f}));
      EXPECT_EQ(element.angle, 30.0f);
    }
  }
}

// A 10 mm square of four vertices, with group 70 as the only variable. Its last vertex, (0, 10),
// is the only one written as "10\n0\n20\n10\n"; the damaged-file test finds its cutting point by
// that text.
std::string LwSquare(const std::string& flags) {
  return G(0, "LWPOLYLINE") + G(90, "4") + G(70, flags) + G(10, "0") + G(20, "0") + G(10, "10") +
         G(20, "0") + G(10, "10") + G(20, "10") + G(10, "0") + G(20, "10");
}

TEST(DxfReaderTest, ClosedFlagOfLightweightPolylines) {
  // Only the lowest bit closes the outline: 129 is 128 + 1 and closes, 128 alone does not. A
  // closed square repeats its first point, hence five points instead of four.
  for (auto [flags, count] : {std::pair{"1", 5}, {"129", 5}, {"128", 4}, {"0", 4}}) {
    const auto got = Read(Dxf(LwSquare(flags)));
    ASSERT_EQ(got->pattern.Count(), 1) << flags;
    EXPECT_EQ(got->At(0).PointCount(), count) << flags;
  }
}

TEST(DxfReaderTest, BulgesBecomeArcsBetweenStraightRuns) {
  const std::string bulged = G(0, "LWPOLYLINE") + G(70, "0") + G(10, "0") + G(20, "0") +
                             G(10, "10") + G(20, "0") + G(42, "1") + G(10, "10") + G(20, "10") +
                             G(10, "0") + G(20, "10");
  const auto got = Read(Dxf(bulged));
  // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment after its
  // vertex. Bulge 1 on the second vertex is 4 × 45 = 180 degrees over the chord from (10, 0) to
  // (10, 10), so the centre is (1, 0.5) cm and the radius 0.5 cm. The arc splits the outline into
  // three elements.
  ASSERT_EQ(got->pattern.Count(), 3);
  ExpectPoints(got->At(0), {{0, 0}, {1, 0}});
  const auto& arc = dynamic_cast<const model::CArcEle&>(got->At(1));
  EXPECT_NEAR(arc.GetCentre().x, 1.0f, 1e-5);
  EXPECT_NEAR(arc.GetCentre().y, 0.5f, 1e-5);
  EXPECT_NEAR(arc.radius, 0.5f, 1e-5);
  // Counter-clockwise from (1, 0) through (1.5, 0.5) to (1, 1).
  EXPECT_NEAR(std::fmod(arc.startAngle + 360.0f, 360.0f), 270.0f, 1e-3);
  // The start is compared modulo 360 because 270 and -90 mean the same; the difference then fixes
  // the sweep and its direction.
  EXPECT_NEAR(arc.endAngle - arc.startAngle, 180.0f, 1e-3);
  ExpectPoints(got->At(2), {{1, 1}, {0, 1}});

  // The old polyline form, a negative bulge, and the closing segment's bulge.
  const std::string old = G(0, "POLYLINE") + G(66, "1") + G(70, "1") + G(0, "VERTEX") + G(10, "0") +
                          G(20, "0") + G(42, "-1") + G(0, "VERTEX") + G(10, "10") + G(20, "0") +
                          G(42, "1") + G(0, "SEQEND") + G(8, "0");
  // Group 70 is 1, so the last vertex's bulge applies to the segment back to the first vertex. Two
  // vertices therefore give two segments, each a half circle over the same 10 mm chord with a
  // radius of 0.5 cm.
  const auto closed = Read(Dxf(old));
  ASSERT_EQ(closed->pattern.Count(), 2);
  const auto& below = dynamic_cast<const model::CArcEle&>(closed->At(0));
  const auto& above = dynamic_cast<const model::CArcEle&>(closed->At(1));
  EXPECT_NEAR(below.GetCentre().x, 0.5f, 1e-5);
  EXPECT_NEAR(above.GetCentre().x, 0.5f, 1e-5);
  EXPECT_NEAR(below.radius + above.radius, 1.0f, 1e-5);

  // Bulge 0 (some writers give one for every vertex) is drawn straight, in one piece.
  const std::string flat = G(0, "LWPOLYLINE") + G(70, "0") + G(10, "0") + G(20, "0") +
                           G(42, "0.0") + G(10, "10") + G(20, "0") + G(42, "0.0") + G(10, "10") +
                           G(20, "10") + G(42, "0.0");
  const auto straight = Read(Dxf(flat));
  ASSERT_EQ(straight->pattern.Count(), 1);
  ExpectPoints(straight->At(0), {{0, 0}, {1, 0}, {1, 1}});
}

// A fillet so small that the arc's middle lies within 0.005 cm of its end makes no arc;
// it is cut straight so the outline keeps no gap.
TEST(DxfReaderTest, MicroFilletsAreDrawnStraight) {
  const std::string corner = G(0, "LWPOLYLINE") + G(70, "0") + G(10, "0") + G(20, "0") +
                             G(10, "10") + G(20, "0") + G(42, "0.414214") + G(10, "10.05") +
                             G(20, "0.05") + G(10, "10.05") + G(20, "10");
  // Bulge 0.414214 is a quarter circle. Its chord is about 0.071 mm long and its middle lies about
  // 0.038 mm, or 0.0038 cm, from either end, which is under the limit. The fillet's end points
  // stay in the one polyline.
  const auto got = Read(Dxf(corner));
  ASSERT_EQ(got->pattern.Count(), 1);
  ExpectPoints(got->At(0), {{0, 0}, {1, 0}, {1.005f, 0.005f}, {1.005f, 1}});
}

// Section, block and entity words count only where the format puts them: a layer called
// "Entities" or a block record called "Ellipse" in the tables starts nothing.
TEST(DxfReaderTest, KeywordsCountOnlyInTheirOwnPlace) {
  // The names repeat section, entity and end keywords in other letter case, plus a literal EOF.
  // Treating any of them as a keyword would start a parser or end the reading before the real
  // entities.
  std::string tables = G(0, "SECTION") + G(2, "TABLES") + G(0, "TABLE") + G(2, "LAYER");
  for (const char* name : {"Entities", "Blocks", "Line", "Text", "Circle", "Arc", "EOF"}) {
    tables += G(0, "LAYER") + G(2, name) + G(70, "0") + G(62, "7") + G(6, "CONTINUOUS");
  }
  tables += G(0, "ENDTAB") + G(0, "TABLE") + G(2, "BLOCK_RECORD");
  for (const char* name : {"Ellipse", "Block", "Endblk", "Endsec"}) {
    tables += G(0, "BLOCK_RECORD") + G(2, name);
  }
  tables += G(0, "ENDTAB") + G(0, "ENDSEC");
  // An entity the reader does not know, whose names must not start parsers either.
  const std::string dimension = G(0, "DIMENSION") + G(8, "Circle") + G(2, "Ellipse") +
                                G(3, "Text") + G(1, "Line") + G(10, "0") + G(20, "0");
  std::string file = Dxf(Line(0, 0, 10, 0, G(8, "Entities")) + dimension);
  // The tables go in front of the ENTITIES section. If Dxf wrote that heading differently, find
  // would return npos and insert would throw.
  file.insert(file.find(G(0, "SECTION") + G(2, "ENTITIES")), tables);

  const auto got = Read(file);
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->messages, "");
  ASSERT_EQ(got->pattern.Count(), 1);
  ExpectPoints(got->At(0), {{0, 0}, {1, 0}});
}

TEST(DxfReaderTest, EllipsesFlattenAtTwoDegreeSteps) {
  // The centre is (10, 0) cm. Groups 11 and 21 give the end of the major axis relative to the
  // centre, here 2 cm straight up, and the ratio 0.5 makes the minor axis 1 cm. Start and end are
  // in radians.
  auto ellipse = [](const std::string& start, const std::string& end) {
    return G(0, "ELLIPSE") + G(10, "100") + G(20, "0") + G(11, "0") + G(21, "20") + G(40, "0.5") +
           G(41, start) + G(42, end);
  };
  const auto full = Read(Dxf(ellipse("0", "6.283185")));
  ASSERT_EQ(full->pattern.Count(), 1);
  const model::CElement& e = full->At(0);
  // A full turn is 180 steps of two degrees, and both ends are kept, hence 181 points. Point 45 is
  // therefore at 90 degrees.
  ASSERT_EQ(e.PointCount(), 181);
  // The major axis points up: parameter 0 is at the top, a quarter turn on the left.
  EXPECT_NEAR(e.points[0].x, 10.0f, 1e-5);
  EXPECT_NEAR(e.points[0].y, 2.0f, 1e-5);
  EXPECT_NEAR(e.points[45].x, 9.0f, 1e-4);
  EXPECT_NEAR(e.points[45].y, 0.0f, 1e-4);

  // The end lies below the start, so the curve runs on through zero. The sweep is 0.5 + 2π - 6,
  // about 0.783, which holds 22 whole steps and so gives 23 points.
  const auto wrap = Read(Dxf(ellipse("6.0", "0.5")));
  ASSERT_EQ(wrap->pattern.Count(), 1);
  const float sweep = 0.5f + 6.2831855f - 6.0f;
  EXPECT_EQ(wrap->At(0).PointCount(), static_cast<int>(sweep / 0.034906585f) + 1);

  // Without a major axis (missing, or of zero length) there is nothing to cut.
  const auto noAxis = Read(Dxf(G(0, "ELLIPSE") + G(8, "0") + G(0, "ELLIPSE") + G(10, "5") +
                               G(20, "5") + G(11, "0") + G(21, "0") + G(40, "0.5")));
  EXPECT_EQ(noAxis->pattern.Count(), 0);
  EXPECT_EQ(noAxis->messages, "");
  // Parameters far beyond one turn draw one turn.
  const auto wide = Read(Dxf(ellipse("0", "1e30") + ellipse("1e30", "2e30")));
  // One turn takes 181 points, so the bound leaves room for just one more. Deriving the count from
  // the raw sweep of 1e30 would ask for an impossible number of points.
  EXPECT_LE(wide->At(0).PointCount(), 182);
}

TEST(DxfReaderTest, SplinesAreSampledAsQuadraticCurves) {
  // Writes degree 3 for every spline, though the curve is expected to be sampled as quadratic.
  // Control points are in millimetres.
  auto spline = [](const std::vector<FPoint>& control) {
    std::string s = G(0, "SPLINE") + G(71, "3");
    for (FPoint p : control) s += G(10, std::to_string(p.x)) + G(20, std::to_string(p.y));
    return s;
  };
  const auto got = Read(Dxf(spline({{0, 0}, {10, 20}, {30, 20}, {40, 0}}) +
                            spline({{0, 0}, {10, 10}}) + spline({{5, 5}})));
  // The third spline has a single control point and yields no element.
  ASSERT_EQ(got->pattern.Count(), 2);
  const model::CElement& curve = got->At(0);
  // With 32 samples, point i mirrors point 31 - i, so 15 and 16 are the middle pair. The curve
  // starts and ends exactly on the outer control points.
  ASSERT_EQ(curve.PointCount(), 32);
  EXPECT_EQ(curve.points.front(), (FPoint{0, 0}));
  EXPECT_EQ(curve.points.back(), (FPoint{4, 0}));
  for (const FPoint p : curve.points) EXPECT_GE(p.y, 0.0f);
  // Symmetric control points give a symmetric curve: the middle pair straddles x = 2.
  EXPECT_NEAR(curve.points[15].x + curve.points[16].x, 4.0f, 1e-4);
  // Two control points: the control polygon.
  ExpectPoints(got->At(1), {{0, 0}, {1, 1}});
}

TEST(DxfReaderTest, HatchBoundaryPointsFormOneOpenPolyline) {
  // Five coordinate pairs stand in this hatch, but only the three after group 93 are boundary
  // vertices. The pair before the pattern name and the one after group 98 must not become points.
  // Although group 73 is 1, the first point is not repeated at the end.
  const std::string hatch = G(0, "HATCH") + G(10, "0") + G(20, "0") + G(30, "0") + G(2, "SOLID") +
                            G(91, "1") + G(92, "2") + G(72, "0") + G(73, "1") + G(93, "3") +
                            G(10, "0") + G(20, "0") + G(10, "10") + G(20, "0") + G(10, "10") +
                            G(20, "10") + G(97, "0") + G(75, "0") + G(98, "1") + G(10, "5") +
                            G(20, "5");
  const auto got = Read(Dxf(hatch));
  ASSERT_EQ(got->pattern.Count(), 1);
  ExpectPoints(got->At(0), {{0, 0}, {1, 0}, {1, 1}});
}

TEST(DxfReaderTest, InsertsExpandIntoBlocks) {
  // The block is called "Square" but is inserted as "square" and "SQUARE", so names have to match
  // regardless of letter case.
  const std::string blocks =
      Block("Square", Line(0, 0, 10, 0) + G(0, "CIRCLE") + G(10, "0") + G(20, "0") + G(40, "1")) +
      Block("Outer", Line(0, 0, 0, 10) + Insert("SQUARE", 100, 0));
  const auto got = Read(
      Dxf(Insert("square", 50, 50, 90) + Line(0, 0, 1, 1) + Insert("missing") + Insert("outer"),
          blocks));
  EXPECT_EQ(got->messages, "");
  // Order of conversion: lines before inserts; every insert is one block.
  ASSERT_EQ(got->pattern.Count(), 4);
  EXPECT_EQ(got->At(0).type, model::TypePoly);
  const auto& square = got->BlockAt(1);
  // The plain line is converted first and takes id 1, so the first block gets 2 although its
  // insert comes first in the file.
  EXPECT_EQ(square.id, 2);
  ASSERT_EQ(square.MemberCount(), 2);
  // Arcs before lines inside the block; rotated by 90 degrees about (0, 0), then moved.
  EXPECT_EQ(square.MemberAt(0)->type, model::TypeArc);
  // The line from (0, 0) to (1, 0) cm turns to (0, 0) to (0, 1) and is then moved by (5, 5).
  // Moving before turning would put it at (-5, 5).
  ExpectPoints(*square.MemberAt(1), {{5, 5}, {5, 6}});
  // The insert of an undefined block keeps its place as an empty block, and no message is given.
  EXPECT_EQ(got->BlockAt(2).MemberCount(), 0);
  // A nested insert's elements join the outer block, each with its own id.
  const auto& outer = got->BlockAt(3);
  // One line of its own plus the circle and the line of the nested square, which are moved 100 mm,
  // or 10 cm, to the right.
  ASSERT_EQ(outer.MemberCount(), 3);
  EXPECT_EQ(outer.MemberAt(0)->type, model::TypePoly);
  ExpectPoints(*outer.MemberAt(2), {{10, 0}, {11, 0}});
  EXPECT_NE(outer.MemberAt(0)->id, outer.MemberAt(2)->id);
}

TEST(DxfReaderTest, SelfInsertingAndExplodingBlocksAreBounded) {
  const auto self =
      Read(Dxf(Insert("loop"), Block("loop", Line(0, 0, 1, 0) + Insert("LOOP", 1))), {4, 1000});
  // The limits are a nesting depth of 4 and 1000 elements. Each level adds one line before
  // inserting itself again, so four levels leave four members.
  ASSERT_EQ(self->pattern.Count(), 1);
  EXPECT_EQ(self->BlockAt(0).MemberCount(), 4);
  EXPECT_NE(self->messages.find("nest deeper than 4"), std::string::npos) << self->messages;
  // The first line break is also the last character, so the limit was reported once.
  EXPECT_EQ(self->messages.find('\n'), self->messages.size() - 1) << "one message";

  // Each level inserts the next twice: 2^30 lines unless the element budget stops it.
  std::string blocks;
  for (int level = 0; level < 30; ++level) {
    const std::string next = "b" + std::to_string(level + 1);
    blocks += Block("b" + std::to_string(level), Insert(next) + Insert(next, 1));
  }
  blocks += Block("b30", Line(0, 0, 1, 1));
  // The depth limit of 64 is above the 31 levels used here, so only the element budget of 5000 can
  // stop this expansion.
  const auto exploding = Read(Dxf(Insert("b0"), blocks), {64, 5000});
  EXPECT_NE(exploding->messages.find("more than 5000"), std::string::npos);
  EXPECT_LE(exploding->BlockAt(0).MemberCount(), 5000);

  // A chain of 100,000 blocks, each inserting the next.
  std::string chain;
  for (int i = 0; i < 100000; ++i) {
    chain += Block("c" + std::to_string(i), Insert("c" + std::to_string(i + 1)));
  }
  // Runs with the default limits. Reaching the depth limit gives a message but does not make the
  // import fail.
  const auto deep = Read(Dxf(Insert("c0"), chain));
  EXPECT_TRUE(deep->ok);
  EXPECT_NE(deep->messages.find("nest deeper"), std::string::npos);
}

TEST(DxfReaderTest, DamagedFilesKeepWhatWasRead) {
  // No EOF: the entities are converted after one warning.
  const std::string noEof = G(0, "SECTION") + G(2, "ENTITIES") + Line(0, 0, 10, 0) + G(0, "ENDSEC");
  const auto cut = Read(noEof);
  // A missing EOF is a warning only; the import still counts as successful.
  EXPECT_TRUE(cut->ok);
  EXPECT_EQ(cut->messages, "DXF file error\n");
  EXPECT_EQ(cut->pattern.Count(), 1);

  // Ends inside a lightweight polyline: its vertices so far are kept.
  const std::string full = Dxf(LwSquare("1"));
  // Cuts right before the fourth vertex, which also removes the end of the section and the EOF.
  const auto inside = Read(full.substr(0, full.find("10\n0\n20\n10\n")));
  ASSERT_EQ(inside->pattern.Count(), 1);
  EXPECT_EQ(inside->At(0).PointCount(), 4);  // three read, closed by the first

  // Numbers out of range leave their entity out, with one message.
  const auto wild =
      Read(Dxf(Line(0, 0, 1, 1) + G(0, "LINE") + G(10, "1e400") + G(11, "5") + G(0, "CIRCLE") +
                   G(40, "nan") + G(0, "TEXT") + G(1, "x") + G(10, "-inf") + Insert("b", 1e39, 0),
               Block("b", Line(0, 0, 1, 1))));
  // The line with 1e400, the circle with nan and the text with -inf are three of the four entities
  // left out. The insert at 1e39 accounts for the fourth: that fits a double but not a float,
  // whose largest value is about 3.4e38. Its block remains without a member.
  ASSERT_EQ(wild->pattern.Count(), 2);  // the good line, the empty block
  EXPECT_EQ(wild->messages, "DXF file error: 4 entities with numbers out of range were left out\n");

  // A line far beyond any drawing's stops the reading there.
  const auto longLine = Read(
      Dxf(Line(0, 0, 1, 1) + G(0, "POINT") + G(1, std::string(100000, 'x')) + Line(0, 0, 2, 2)));
  // The line before the 100,000-character value is kept, and the one after it is never reached.
  EXPECT_EQ(longLine->pattern.Count(), 1);
  EXPECT_NE(longLine->messages.find("longer than 65536"), std::string::npos);

  // Any prefix of a file, and noise, is read without a fault.
  const std::string sample =
      Dxf(LwSquare("1") + Line(0, 0, 1, 1) + G(0, "ELLIPSE") + G(11, "3") + Insert("B", 1, 1) +
              G(0, "SPLINE") + G(10, "1") + G(20, "1") + G(10, "2") + G(20, "2") + G(10, "3"),
          Block("B", G(0, "TEXT") + G(1, "t") + G(0, "POLYLINE") + G(0, "VERTEX") + G(10, "1")));
  // Starts with an empty file and grows by three bytes, so cuts fall inside codes, values and line
  // ends. Even the empty file has to count as a successful import.
  for (std::size_t length = 0; length < sample.size(); length += 3) {
    const auto prefix = Read(sample.substr(0, length));
    EXPECT_TRUE(prefix->ok);
  }
}

TEST(DxfReaderTest, MissingBinaryAndCrLfFiles) {
  // Read always writes its input first, so the missing file needs a reader of its own.
  RecordingNotifier notifier;
  CDxfReader reader(notifier);
  document::CPattern pattern;
  const std::string missing = std::string(KERF_TEST_TMP) + "/no-such.dxf";
  EXPECT_FALSE(reader.ImportFile(missing, pattern));
  EXPECT_EQ(testing::Messages(notifier), missing + " not exists.\n");

  // The explicit length of 22 is 18 letters and spaces, CR, LF, 0x1A and a zero byte. Without it
  // the string would end before that zero.
  const auto binary = Read(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x00", {});
  EXPECT_FALSE(binary->ok);
  EXPECT_EQ(binary->messages, std::string(BinaryDxfMessage) + "\n");

  // Every line end becomes CR LF, and the group codes are padded with spaces. Both must be
  // stripped before a code or keyword is compared, or the LINE would not be recognised.
  std::string crlf;
  for (char c : Dxf("  0\nLINE\n 10\n10\n 20\n0\n 11\n20\n 21\n0\n")) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const auto got = Read(crlf);
  EXPECT_EQ(got->messages, "");
  ASSERT_EQ(got->pattern.Count(), 1);
  ExpectPoints(got->At(0), {{1, 0}, {2, 0}});
}

}  // namespace
}  // namespace kerf::import
