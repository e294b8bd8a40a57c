// Knife-offset compensation: the swing round a right-angled corner, the open and closed
// endings, gentle turns passed through and degenerate paths.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

}  // namespace
}  // namespace kerf::output
