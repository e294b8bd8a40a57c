// The path-data grammar: relative commands, shorthand curves, numbers that run together,
// arc flags written as single digits, and a bad tail that keeps what came before.
#include "import/svg_path_data.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kerf::import::svg {
namespace {

// "K x,y" per segment (K: M L C Q A Z), with the control points of curves.
std::string Describe(const std::vector<PathSegment>& segments) {
  std::ostringstream out;
  for (const PathSegment& s : segments) {
    const char* kinds = "MLCQAZ";
    out << kinds[static_cast<int>(s.kind)];
    if (s.kind == SegmentKind::Cubic)
      out << s.c1.x << ',' << s.c1.y << ' ' << s.c2.x << ',' << s.c2.y << ' ';
    if (s.kind == SegmentKind::Quadratic) out << s.c1.x << ',' << s.c1.y << ' ';
    if (s.kind == SegmentKind::Arc)
      out << s.rx << ',' << s.ry << ',' << s.rotation << ',' << s.largeArc << s.sweep << ' ';
    out << s.end.x << ',' << s.end.y << ';';
  }
  return out.str();
}

TEST(SvgPathDataTest, CommandsBecomeAbsoluteSegments) {
  struct Case {
    const char* data;
    const char* expected;
    bool complete;
  };
  const Case cases[] = {
      {"M1 2L3 4", "M1,2;L3,4;", true},
      {"m1,1 2,0 h3 v4 z l1 1", "M1,1;L3,1;L6,1;L6,5;Z1,1;M1,1;L2,2;", true},
      {"M1.5.5-2-3", "M1.5,0.5;L-2,-3;", true},
      {"M0 0 1e1 2E-1", "M0,0;L10,0.2;", true},
      {"M0 0a5 5 0 01 10 0", "M0,0;A5,5,0,01 10,0;", true},
      {"M0 0 C1 1 2 1 3 0 S5 -1 6 0", "M0,0;C1,1 2,1 3,0;C4,-1 5,-1 6,0;", true},
      {"M0 0 Q1 1 2 0 T4 0", "M0,0;Q1,1 2,0;Q3,-1 4,0;", true},
      {"M0 0 S1 1 2 0", "M0,0;C0,0 1,1 2,0;", true},
      {"M0 0 L1 1 L2", "M0,0;L1,1;", false},
      {"M0 0 L1 1 X 5 5", "M0,0;L1,1;", false},
      {"10 10", "", false},
  };
  for (const Case& c : cases) {
    bool complete = true;
    EXPECT_EQ(Describe(ParsePathData(c.data, &complete)), c.expected) << c.data;
    EXPECT_EQ(complete, c.complete) << c.data;
  }
}

TEST(SvgPathDataTest, PointListDropsAnOddNumber) {
  const auto points = ParsePointList("1,2 3 4,5");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].x, 3);
  EXPECT_EQ(points[1].y, 4);
}

}  // namespace
}  // namespace kerf::import::svg
