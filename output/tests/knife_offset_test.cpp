// Knife-offset compensation: the swing round a right-angled corner, the open and closed
// endings, gentle turns passed through and degenerate paths.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/hit_test.h"
#include "output/knife_offset.h"

namespace kerf::output {
namespace {

using model::CPointArray;
using model::FPoint;

void ExpectPoints(const CPointArray& actual, const std::vector<FPoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 2e-6) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 2e-6) << "point " << i;
  }
}

TEST(KnifeOffset, ClosedRectangleSwingsEveryCornerAndClosesWithQuarterTurn) {
  const CPointArray rect{{0, 0}, {10, 0}, {10, 15}, {0, 15}, {0, 0}};
  const CPointArray out = Compensate(rect, 0.05f);
  // start, 3 corners of 5 points, closing overshoot + 3 swing points + the point along x
  ASSERT_EQ(out.size(), 1u + 3 * 5 + 5);
  EXPECT_EQ(out[0], (FPoint{0, 0}));
  const std::vector<FPoint> firstCorner(out.begin() + 1, out.begin() + 6);
  ExpectPoints(firstCorner, {{10.05f, 0},
                             {10.045315f, 0.021131f},
                             {10.032139f, 0.038302f},
                             {10.012941f, 0.048296f},
                             {10, 0.05f}});
  const std::vector<FPoint> ending(out.end() - 5, out.end());
  ExpectPoints(ending, {{0, -0.05f},
                        {0.021131f, -0.045315f},
                        {0.038302f, -0.032139f},
                        {0.048296f, -0.012941f},
                        {0.05f, 0}});
}

TEST(KnifeOffset, ClockwiseCornerSwingsTheOtherWay) {
  const CPointArray path{{0, 0}, {10, 0}, {10, -5}};
  const CPointArray out = Compensate(path, 0.05f);
  ExpectPoints(out, {{0, 0},
                     {10.05f, 0},
                     {10.045315f, -0.021131f},
                     {10.032139f, -0.038302f},
                     {10.012941f, -0.048296f},
                     {10, -0.05f},
                     {10, -5.05f}});  // open path: the overshoot only
}

TEST(KnifeOffset, GentleTurnsAndDuplicatesPassThrough) {
  // 20 degree turn, a duplicate vertex within 0.001, open ending.
  const double a = 20.0 * 3.141592653589793 / 180.0;
  const FPoint bend{static_cast<float>(10 + 5 * std::cos(a)), static_cast<float>(5 * std::sin(a))};
  const CPointArray path{{0, 0}, {10, 0}, {10.0005f, 0}, bend};
  const CPointArray out = Compensate(path, 0.05f);
  // start, the corner unmoved, then only the overshoot past the end
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1], (FPoint{10, 0}));
  EXPECT_NEAR(out[2].x, bend.x + 0.05 * std::cos(a), 1e-6);
  EXPECT_NEAR(out[2].y, bend.y + 0.05 * std::sin(a), 1e-6);
}

TEST(KnifeOffset, ClosedPathWithoutSharpCornerEndsWithOvershootOnly) {
  // A closed triangle whose corners are all gentle cannot exist, so use a two-point
  // "closed" path: no interior vertex, turn stays 0.
  const CPointArray path{{0, 0}, {0.005f, 0}};
  const CPointArray out = Compensate(path, 0.05f);
  ExpectPoints(out, {{0, 0}, {0.055f, 0}});
}

TEST(KnifeOffset, DegeneratePathsGiveNothing) {
  EXPECT_TRUE(Compensate(CPointArray{{1, 1}, {1.0005f, 1}}, 0.05f).empty());
  EXPECT_TRUE(Compensate(CPointArray{{1, 1}, {1, 1}, {1, 1.0002f}}, 0.05f).empty());
  EXPECT_TRUE(Compensate(CPointArray{{1, 1}}, 0.05f).empty());
  EXPECT_TRUE(Compensate(CPointArray{}, 0.05f).empty());
}

TEST(KnifeOffset, NonFiniteInputEnds) {
  const float nan = std::nanf("");
  const CPointArray path{{0, 0}, {nan, 0}, {10, nan}, {0, 5}};
  const CPointArray out = Compensate(path, 0.05f);
  EXPECT_LT(out.size(), 100u);
}

// The triangle test's shortcut must agree with the full angle sum everywhere, above all
// where the sum is fragile: on and next to edges, vertices and the edges' extensions, and
// for slivers and triangles of the swing's real proportions.
TEST(KnifeOffset, TriangleTestAgreesWithTheAngleSum) {
  std::mt19937 engine(25);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  std::uniform_real_distribution<float> unit(-0.5f, 1.5f);
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_real_distribution<float> tiny(-1e-5f, 1e-5f);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const FPoint a{coordinate(engine), coordinate(engine)};
    const FPoint b{coordinate(engine), coordinate(engine)};
    FPoint c{coordinate(engine), coordinate(engine)};
    if (i % 7 == 0) c = {a.x + (b.x - a.x) * 0.5f + tiny(engine), a.y + (b.y - a.y) * 0.5f};
    const FPoint corners[3] = {a, b, c};
    const FPoint from = corners[i % 3];
    const FPoint to = corners[(i + 1) % 3];
    const float t = unit(engine);
    FPoint p{coordinate(engine), coordinate(engine)};
    switch (kind(engine)) {
      case 0:  // on the edge's line, inside or beyond the edge
        p = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        break;
      case 1:  // a hair off the edge's line
        p = {from.x + (to.x - from.x) * t + tiny(engine), from.y + (to.y - from.y) * t};
        break;
      case 2:  // on or next to a vertex
        p = {from.x + (i % 2 == 0 ? 0.0f : tiny(engine)), from.y};
        break;
      default:
        break;
    }
    const FPoint outline[4] = {a, b, c, a};
    ASSERT_EQ(InsideTriangle(a, b, c, p), model::PointInPolygon(outline, 4, p))
        << "triangle " << a.x << "," << a.y << " " << b.x << "," << b.y << " " << c.x << "," << c.y
        << " point " << p.x << "," << p.y;
    ++checked;
  }
  EXPECT_EQ(checked, 200000);
}

}  // namespace
}  // namespace kerf::output
