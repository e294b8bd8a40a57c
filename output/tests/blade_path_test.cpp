// The dragged blade tip: with the knife offset compensated the tip reaches the corners of a
// square, without it the corners round off inside; straight runs and degenerate input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/poly_ele.h"
#include "output/blade_path.h"
#include "output/knife_offset.h"

namespace kerf::output {
namespace {

using model::CPointArray;
using model::FPoint;

constexpr float Offset = 0.05f;  // 0.5 mm
const CPointArray Square{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};

double DistanceToSegment(FPoint p, FPoint a, FPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// The closest the tip path comes to `corner`, and the tip point where it does.
double ClosestApproach(const CPointArray& path, FPoint corner, FPoint* nearest = nullptr) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    best = std::min(best, DistanceToSegment(corner, path[i], path[i + 1]));
  }
  if (nearest) {
    *nearest = *std::ranges::min_element(
        path, {}, [&](FPoint p) { return std::hypot(p.x - corner.x, p.y - corner.y); });
  }
  return best;
}

TEST(BladePath, CompensatedSquareCutsItsCornersWithinAFiftiethOfAMillimetre) {
  const CPointArray tip = SimulateBladeTip(Compensate(Square, Offset), Offset);
  for (FPoint corner : {FPoint{0, 0}, FPoint{2, 0}, FPoint{2, 2}, FPoint{0, 2}}) {
    EXPECT_LE(ClosestApproach(tip, corner), 0.005) << corner.x << "," << corner.y;
  }
  // Between the corners the tip runs on the square's sides.
  for (FPoint side : {FPoint{1, 0}, FPoint{2, 1}, FPoint{1, 2}, FPoint{0, 1}}) {
    EXPECT_LE(ClosestApproach(tip, side), 0.001);
  }
}

TEST(BladePath, UncompensatedSquareRoundsItsCornersOffInside) {
  const CPointArray tip = SimulateBladeTip(Square, Offset);
  // The start corner is cut by the first stroke's straight start; the other three are turned
  // with the blade dragged after the axis.
  for (FPoint corner : {FPoint{2, 0}, FPoint{2, 2}, FPoint{0, 2}}) {
    FPoint nearest;
    const double gap = ClosestApproach(tip, corner, &nearest);
    EXPECT_GT(gap, 0.015) << corner.x << "," << corner.y;
    EXPECT_GT(nearest.x, 0.0f);
    EXPECT_LT(nearest.x, 2.0f);
    EXPECT_GT(nearest.y, 0.0f);
    EXPECT_LT(nearest.y, 2.0f);
  }
}

TEST(BladePath, StraightStrokeTrailsByTheOffsetAndKeepsFewPoints) {
  const CPointArray tip = SimulateBladeTip(CPointArray{{0, 0}, {10, 0}}, Offset);
  ASSERT_EQ(tip.size(), 2u);
  EXPECT_NEAR(tip[0].x, -Offset, 1e-6);
  EXPECT_NEAR(tip[1].x, 10 - Offset, 1e-5);
  EXPECT_NEAR(tip[1].y, 0, 1e-6);
}

TEST(BladePath, DegenerateInputIsPassedThrough) {
  EXPECT_TRUE(SimulateBladeTip({}, Offset).empty());
  const CPointArray dot{{1, 1}};
  EXPECT_EQ(SimulateBladeTip(dot, Offset), dot);
  EXPECT_EQ(SimulateBladeTip(Square, 0.0f), Square);
  EXPECT_EQ(SimulateBladeTip(Square, std::numeric_limits<float>::quiet_NaN()), Square);
  const CPointArray huge{{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {1, 1}};
  for (FPoint p : SimulateBladeTip(huge, Offset)) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST(BladePath, ElementsHandTheirCuttingPaths) {
  std::vector<std::unique_ptr<model::CElement>> elements;
  auto poly = std::make_unique<model::CPolyEle>();
  poly->points = Square;
  elements.push_back(std::move(poly));
  const auto paths = BladeTipPaths(elements, Offset);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], SimulateBladeTip(Square, Offset));
}

}  // namespace
}  // namespace kerf::output
