// Files written by other programs: DXF from the ezdxf library (R12 and R2000 with CR LF
// line ends, and a binary DXF), HPGL from GNU plotutils' graph, and a plotter-driver style
// job with long coordinate runs broken over CR LF lines; and HPGL, R14 and R12 DXF of one
// small sign (inkscape_sign.svg) as Inkscape's output extensions write them.
#include <gtest/gtest.h>

#include <string>

#include "document/pattern.h"
#include "import/dxf_reader.h"
#include "import/plt_reader.h"
#include "import/tests/import_fixtures.h"
#include "lettering/text_ele.h"
#include "model/arc_ele.h"
#include "model/block_ele.h"

namespace kerf::import {
namespace {

using model::FPoint;
using testing::SourceData;

template <typename Reader>
bool ReadInto(const std::string& path, document::CPattern& pattern, RecordingNotifier& notifier) {
  Reader reader(notifier);
  return reader.ImportFile(path, pattern);
}

const model::CArcEle& Arc(const model::CElement* element) {
  return dynamic_cast<const model::CArcEle&>(*element);
}

TEST(RealWorldImportTest, R12DrawingWithBlockReference) {
  RecordingNotifier notifier;
  document::CPattern pattern;
  ASSERT_TRUE(ReadInto<CDxfReader>(SourceData("ezdxf_r12_crlf.dxf"), pattern, notifier));
  EXPECT_TRUE(notifier.entries.empty());
  // Arcs first (circle, arc, the polyline's bulge comes later), then lines, polylines,
  // texts and the one block reference.
  ASSERT_EQ(pattern.Count(), 8);
  EXPECT_EQ(Arc(pattern.GetAt(0)).endAngle, 360.0f);
  EXPECT_EQ(Arc(pattern.GetAt(1)).endAngle, 370.0f);
  EXPECT_EQ(pattern.GetAt(2)->lineType, 1);  // DASHED
  EXPECT_EQ(pattern.GetAt(2)->points.back(), (FPoint{10, 5}));
  // The closed square with one half-circle side: run, arc, run back to the start.
  EXPECT_EQ(pattern.GetAt(3)->points, (model::CPointArray{{0, 0}, {2, 0}}));
  EXPECT_NEAR(Arc(pattern.GetAt(4)).radius, 1.0f, 1e-5);
  EXPECT_EQ(pattern.GetAt(5)->points, (model::CPointArray{{2, 2}, {0, 2}, {0, 0}}));
  const auto& text = dynamic_cast<const lettering::CTextEle&>(*pattern.GetAt(6));
  EXPECT_EQ(text.text, "Sign");
  EXPECT_EQ(text.height, 1.0f);
  const auto& block = dynamic_cast<const model::CBlockEle&>(*pattern.GetAt(7));
  ASSERT_EQ(block.MemberCount(), 2);
  // Rotated a quarter turn about the block's origin, then placed at (100, 100) mm.
  const model::CElement& line = *block.MemberAt(1);
  EXPECT_NEAR(line.points[1].x, 10.0f, 1e-5);
  EXPECT_NEAR(line.points[1].y, 11.0f, 1e-5);
}

TEST(RealWorldImportTest, R2000DrawingAndItsBinaryTwin) {
  RecordingNotifier notifier;
  document::CPattern pattern;
  ASSERT_TRUE(ReadInto<CDxfReader>(SourceData("ezdxf_r2000_crlf.dxf"), pattern, notifier));
  EXPECT_TRUE(notifier.entries.empty());
  ASSERT_EQ(pattern.Count(), 6);
  EXPECT_EQ(pattern.GetAt(0)->type, model::TypeArc);  // the bulged first side
  EXPECT_EQ(pattern.GetAt(1)->PointCount(), 4);       // the other sides, closed
  EXPECT_EQ(pattern.GetAt(2)->PointCount(), 181);     // the ellipse
  EXPECT_EQ(pattern.GetAt(3)->PointCount(), 40);      // the spline, 5 control points
  EXPECT_EQ(pattern.GetAt(3)->points.back(), (FPoint{6, 1}));
  EXPECT_EQ(pattern.GetAt(4)->PointCount(), 3);  // the hatch boundary
  EXPECT_EQ(dynamic_cast<const lettering::CTextEle&>(*pattern.GetAt(5)).text, "Open Late");

  RecordingNotifier binaryNotifier;
  document::CPattern untouched;
  EXPECT_FALSE(
      ReadInto<CDxfReader>(SourceData("ezdxf_r2000_binary.dxf"), untouched, binaryNotifier));
  ASSERT_EQ(binaryNotifier.entries.size(), 1u);
  EXPECT_EQ(binaryNotifier.entries[0].text, BinaryDxfMessage);
}

TEST(RealWorldImportTest, PlotutilsGraph) {
  RecordingNotifier notifier;
  document::CPattern pattern;
  ASSERT_TRUE(ReadInto<CPltReader>(SourceData("plotutils_graph.plt"), pattern, notifier));
  EXPECT_TRUE(notifier.entries.empty());
  ASSERT_EQ(pattern.Count(), 1);
  const auto& block = dynamic_cast<const model::CBlockEle&>(*pattern.GetAt(0));
  EXPECT_GT(block.MemberCount(), 100);
  // Everything lies inside the file's scaled area (user units 0 ... 10000, which the
  // import takes as plotter units, as it ignores scaling commands).
  EXPECT_GE(block.bounds.minX, 0.0f);
  EXPECT_GE(block.bounds.minY, 0.0f);
  EXPECT_LE(block.bounds.maxX, 10000 * CPltReader::UnitFactor);
  EXPECT_LE(block.bounds.maxY, 10000 * CPltReader::UnitFactor);
}

TEST(RealWorldImportTest, DriverStyleJobWithLongCoordinateRuns) {
  std::string job = "IN;SP1;PU0,0;PD";
  constexpr int Pairs = 100000;
  for (int i = 1; i <= Pairs; ++i) {
    job += std::to_string(i) + "," + std::to_string(i % 2 == 0 ? 0 : 40);
    job += i % 8 == 0 ? ",\r\n" : ",";
  }
  job += "0,0;PU;SP0;IN;";
  const auto path = testing::ScratchFile("real_world_test", "driver.plt", job);
  RecordingNotifier notifier;
  document::CPattern pattern;
  ASSERT_TRUE(ReadInto<CPltReader>(path.string(), pattern, notifier));
  EXPECT_TRUE(notifier.entries.empty());
  const auto& block = dynamic_cast<const model::CBlockEle&>(*pattern.GetAt(0));
  ASSERT_EQ(block.MemberCount(), 1);
  const model::CElement& stroke = *block.MemberAt(0);
  ASSERT_EQ(stroke.PointCount(), Pairs + 2);
  EXPECT_EQ(stroke.points[Pairs], (FPoint{Pairs * CPltReader::UnitFactor, 0}));
  EXPECT_EQ(stroke.points.back(), (FPoint{0, 0}));
}

// inkscape_sign.svg: a rounded 90 x 50 mm frame at (5, 5) mm, a circle, an ellipse, a
// Bezier path and a zigzag. Each of Inkscape's writers must give the whole drawing,
// where the drawing is, without a complaint.
TEST(RealWorldImportTest, InkscapeOutputOfOneSign) {
  struct Case {
    const char* file;
    bool hpgl;
    int count;              // elements in the pattern
    model::FRect expected;  // the pattern's box, cm
  };
  // The R14 writer gives the frame's corners and the curves as cubic SPLINE entities,
  // which the reader samples as its quadratic B-splines; the R12 writer only writes the
  // Bezier path, as LINE pieces. The HPGL writer moves the drawing to the origin.
  const Case cases[] = {
      {"inkscape_r14.dxf", false, 30, {0.5f, 0.5f, 9.5f, 5.5f}},
      {"inkscape_r12.dxf", false, 25, {4.0f, 0.914f, 8.5f, 3.375f}},
      {"inkscape.plt", true, 1, {0.0f, 0.0f, 9.169f, 5.131f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RecordingNotifier notifier;
    document::CPattern pattern;
    const bool read = c.hpgl ? ReadInto<CPltReader>(SourceData(c.file), pattern, notifier)
                             : ReadInto<CDxfReader>(SourceData(c.file), pattern, notifier);
    ASSERT_TRUE(read);
    EXPECT_TRUE(notifier.entries.empty());
    EXPECT_EQ(pattern.Count(), c.count);
    const model::FRect box = pattern.bounds;
    EXPECT_NEAR(box.minX, c.expected.minX, 0.01);
    EXPECT_NEAR(box.minY, c.expected.minY, 0.01);
    EXPECT_NEAR(box.maxX, c.expected.maxX, 0.01);
    EXPECT_NEAR(box.maxY, c.expected.maxY, 0.01);
  }
}

}  // namespace
}  // namespace kerf::import
