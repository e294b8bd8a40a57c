// The weeding check on small designs: thin parts and thin gaps are found, counted once and
// measured; thick parts, sharp corners and the outside of the design are not.
#include "output/weeding_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/geometry.h"

namespace kerf::output {
namespace {

using model::Ring;
using model::Rings;

Ring Box(float x, float y, float w, float h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Ring Circle(float x, float y, float r) {
  Ring ring;
  for (int i = 0; i < 90; ++i) {
    const double a = i * 2 * model::Pi / 90;
    ring.push_back(
        {x + r * static_cast<float>(std::cos(a)), y + r * static_cast<float>(std::sin(a))});
  }
  return ring;
}

TEST(WeedingCheck, FindsExactlyTheThinPartsAndGaps) {
  struct Expected {
    bool gap;
    double width;  // cm
  };
  struct Case {
    const char* name;
    Rings cuts;
    std::vector<Expected> thin;
  };
  // Two slivers under 1 mm beside a 5 mm bar, all far enough apart.
  const Rings slivers{Box(0, 0, 0.5f, 3), Box(1, 0, 0.05f, 2), Box(1.5f, 0, 0.03f, 1)};
  // Two 1 cm squares joined by a neck 0.5 mm wide and 5 mm long, as one outline.
  const Ring neck{{0, 0},    {1, 0},    {1, 0.5f},     {1.5f, 0.5f}, {1.5f, 0}, {2.5f, 0},
                  {2.5f, 1}, {1.5f, 1}, {1.5f, 0.55f}, {1, 0.55f},   {1, 1},    {0, 1}};
  const Case cases[] = {
      {"two slivers beside a bar", slivers, {{false, 0.05}, {false, 0.03}}},
      {"a thick square", {Box(0, 0, 1, 1)}, {}},
      {"a 30 degree tip is a corner, not a part", {{{0, 0}, {3, 0}, {1.5f, 5.6f}}}, {}},
      {"a tiny counter", {Box(0, 0, 1, 1), Box(0.4f, 0.4f, 0.06f, 0.06f)}, {{true, 0.06}}},
      {"an island", {Circle(0, 0, 0.03f)}, {{false, 0.06}}},
      {"a narrow gap", {Box(0, 0, 0.5f, 2), Box(0.55f, 0, 0.5f, 2)}, {{true, 0.05}}},
      {"a thin neck", {neck}, {{false, 0.05}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parts = FindThinParts(c.cuts, 0.1);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), c.thin.size());
    for (std::size_t i = 0; i < c.thin.size(); ++i) {
      EXPECT_EQ((*parts)[i].gap, c.thin[i].gap) << i;
      EXPECT_NEAR((*parts)[i].width, c.thin[i].width, 0.004) << i;
      EXPECT_FALSE((*parts)[i].outline.empty());
    }
  }
}

TEST(WeedingCheck, BoundsNameWhereEachPartIs) {
  const auto parts = FindThinParts({Box(0, 0, 0.5f, 3), Box(1, 0, 0.05f, 2)}, 0.1);
  ASSERT_TRUE(parts && parts->size() == 1);
  const model::FRect& b = (*parts)[0].bounds;
  EXPECT_NEAR(b.minX, 1, 1e-3);
  EXPECT_NEAR(b.maxX, 1.05, 1e-3);
  EXPECT_NEAR(b.minY, 0, 1e-3);
  EXPECT_NEAR(b.maxY, 2, 1e-3);
  // A smaller minimum width lets the sliver pass.
  const auto finer = FindThinParts({Box(0, 0, 0.5f, 3), Box(1, 0, 0.05f, 2)}, 0.04);
  ASSERT_TRUE(finer);
  EXPECT_TRUE(finer->empty());
}

TEST(WeedingCheck, RefusesWhatItCannotMeasure) {
  EXPECT_FALSE(FindThinParts({Box(0, 0, 1, 1)}, 0));
  EXPECT_FALSE(FindThinParts({Box(0, 0, 1, 1)}, std::nan("")));
  EXPECT_FALSE(FindThinParts({Box(0, 0, 3e30f, 1)}, 0.1));
  const auto none = FindThinParts({}, 0.1);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace kerf::output
