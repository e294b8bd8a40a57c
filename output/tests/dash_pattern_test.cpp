// The dash rhythm: a 1 cm line, a path of short segments whose dashes run across its
// vertices, and a huge segment outside the visible area that must not take forever.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "output/dash_pattern.h"

namespace kerf::output {
namespace {

using model::FPoint;

struct Piece {
  FPoint from;
  FPoint to;
};

std::vector<Piece> Dashes(const std::vector<FPoint>& path, const VisibleStart& visible = {}) {
  std::vector<Piece> pieces;
  CutDashes(
      path, DashPattern{},
      [&](FPoint a, FPoint b) {
        pieces.push_back({a, b});
      },
      visible);
  return pieces;
}

TEST(DashPattern, OneCentimetreLineGivesTwoDashes) {
  const auto pieces = Dashes({{0, 0}, {1, 0}});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_FLOAT_EQ(pieces[0].from.x, 0);
  EXPECT_FLOAT_EQ(pieces[0].to.x, 0.25f);
  EXPECT_FLOAT_EQ(pieces[1].from.x, 0.5f);
  EXPECT_FLOAT_EQ(pieces[1].to.x, 0.75f);
}

TEST(DashPattern, RhythmRunsAcrossVertices) {
  // Ten segments of 0.1 cm along x: cut 0-0.25 (three pieces), 0.5-0.75 (three pieces).
  std::vector<FPoint> path;
  for (int i = 0; i <= 10; ++i) path.push_back({0.1f * i, 0});
  const auto pieces = Dashes(path);
  std::vector<std::pair<float, float>> spans;
  for (const Piece& p : pieces) spans.emplace_back(p.from.x, p.to.x);
  const std::vector<std::pair<float, float>> expected{{0, 0.1f},    {0.1f, 0.2f}, {0.2f, 0.25f},
                                                      {0.5f, 0.6f}, {0.6f, 0.7f}, {0.7f, 0.75f}};
  ASSERT_EQ(spans.size(), expected.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_NEAR(spans[i].first, expected[i].first, 1e-6) << i;
    EXPECT_NEAR(spans[i].second, expected[i].second, 1e-6) << i;
  }
}

TEST(DashPattern, RhythmContinuesAroundACorner) {
  // 0.6 cm along x then up: the second dash starts at 0.5 and turns the corner.
  const auto pieces = Dashes({{0, 0}, {0.6f, 0}, {0.6f, 1}});
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_NEAR(pieces[1].from.x, 0.5f, 1e-6);
  EXPECT_EQ(pieces[1].to, (FPoint{0.6f, 0}));
  EXPECT_EQ(pieces[2].from, (FPoint{0.6f, 0}));
  EXPECT_NEAR(pieces[2].to.y, 0.15f, 1e-6);
  EXPECT_NEAR(pieces[3].from.y, 0.4f, 1e-6);  // first dash again after the gap
  EXPECT_NEAR(pieces[3].to.y, 0.65f, 1e-6);
  EXPECT_NEAR(pieces[4].from.y, 0.9f, 1e-6);
  EXPECT_EQ(pieces[4].to, (FPoint{0.6f, 1}));
}

TEST(DashPattern, HugeStretchesOutsideAreSteppedOver) {
  // Visible: x <= 10 along the x axis. The path runs 1e9 cm out and back: walked dash by
  // dash that is 8e9 dashes; stepped over, only the visible ends are dashed.
  const VisibleStart visible = [](FPoint from, FPoint to, FPoint& entry) {
    if (from.x > 10 && to.x > 10) return false;
    entry = from.x <= 10 ? from : FPoint{10, from.y};
    return true;
  };
  const auto pieces = Dashes({{0, 0}, {1e9f, 0}, {0, 0}}, visible);
  ASSERT_FALSE(pieces.empty());
  for (const Piece& p : pieces) EXPECT_LE(std::abs(p.to.x - p.from.x), 0.2501f);
  EXPECT_LT(pieces.size(), 100u);
}

TEST(DashPattern, FarPointWhereDashesNoLongerMoveEnds) {
  const auto pieces = Dashes({{1e30f, 1e30f}, {-1e30f, -1e30f}});
  EXPECT_LE(pieces.size(), 1u);
}

}  // namespace
}  // namespace kerf::output
