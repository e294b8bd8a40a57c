// The polygon layer as tables: boolean operations under both fill rules, the smallest step
// that survives, open-path clipping, offsets with their corners, pieces, simplification and
// the refusal of coordinates out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/geometry.h"
#include "model/polygon_ops.h"

namespace kerf::model {
namespace {

Ring Square(float x, float y, float side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

Ring Reversed(Ring ring) {
  std::reverse(ring.begin(), ring.end());
  return ring;
}

double TotalArea(const Rings& rings) {
  double sum = 0;
  for (const Ring& r : rings) sum += SignedArea(r);
  return sum;
}

double Perimeter(const Ring& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    sum += Distance(ring[i], ring[(i + 1) % ring.size()]);
  }
  return sum;
}

TEST(PolygonBooleans, AreasUnderBothFillRules) {
  const PolygonSet a{{Square(0, 0, 2)}};
  const PolygonSet b{{Square(1, 1, 2)}};
  // One set holding both squares: nonzero fills the overlap once, even-odd leaves it out.
  const PolygonSet bothNonZero{{Square(0, 0, 2), Square(1, 1, 2)}, FillRule::NonZero};
  const PolygonSet bothEvenOdd{{Square(0, 0, 2), Square(1, 1, 2)}, FillRule::EvenOdd};
  // A square given clockwise inside one given counter-clockwise: nonzero sees a hole only
  // because the winding cancels; even-odd sees it whatever the directions.
  const PolygonSet nested{{Square(0, 0, 4), Reversed(Square(1, 1, 2))}, FillRule::NonZero};
  const PolygonSet nestedSame{{Square(0, 0, 4), Square(1, 1, 2)}, FillRule::NonZero};
  const PolygonSet nestedEvenOdd{{Square(0, 0, 4), Square(1, 1, 2)}, FillRule::EvenOdd};
  struct Case {
    const char* name;
    std::optional<Rings> result;
    double area;
    std::size_t rings;
  };
  const Case cases[] = {
      {"union", Union(a, b), 7, 1},
      {"intersection", Intersection(a, b), 1, 1},
      {"difference", Difference(a, b), 3, 1},
      {"nonzero set", Union(bothNonZero), 7, 1},
      {"even-odd set", Union(bothEvenOdd), 6, 2},
      {"reversed hole", Union(nested), 12, 2},
      {"same-direction nest", Union(nestedSame), 16, 1},
      {"even-odd nest", Union(nestedEvenOdd), 12, 2},
      {"clockwise input", Union(PolygonSet{{Reversed(Square(0, 0, 2))}}), 4, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.result) << c.name;
    EXPECT_NEAR(TotalArea(*c.result), c.area, 1e-6) << c.name;
    EXPECT_EQ(c.result->size(), c.rings) << c.name;
  }
}

TEST(PolygonBooleans, OutersRunCounterClockwiseAndHolesClockwise) {
  const auto rings = Union(PolygonSet{{Square(0, 0, 4), Square(1, 1, 2)}, FillRule::EvenOdd});
  ASSERT_TRUE(rings && rings->size() == 2);
  const auto outer = SignedArea((*rings)[0]) > 0 ? (*rings)[0] : (*rings)[1];
  const auto hole = SignedArea((*rings)[0]) > 0 ? (*rings)[1] : (*rings)[0];
  EXPECT_NEAR(SignedArea(outer), 16, 1e-6);
  EXPECT_NEAR(SignedArea(hole), -4, 1e-6);
}

TEST(PolygonBooleans, AThousandthOfAMillimetreSurvives) {
  constexpr float step = 0.0001f;  // cm
  // Two squares that a gap of that width keeps apart stay two, and touching ones join.
  const auto apart =
      Union(PolygonSet{{Square(0, 0, 1), Square(1 + step, 0, 1)}}, /*tolerance=*/0.00001);
  ASSERT_TRUE(apart);
  EXPECT_EQ(apart->size(), 2u);
  const auto touching = Union(PolygonSet{{Square(0, 0, 1), Square(1, 0, 1)}});
  ASSERT_TRUE(touching);
  EXPECT_EQ(touching->size(), 1u);
  // A sliver two steps high half a metre from the origin keeps its area (within the
  // rounding of its floats to the internal grid of a tenth of a step).
  const Ring sliver{{50, 50}, {60, 50}, {60, 50 + 2 * step}, {50, 50 + 2 * step}};
  const auto kept = Union(PolygonSet{{sliver}}, 0.00001);
  ASSERT_TRUE(kept && kept->size() == 1);
  const double height = static_cast<double>(sliver[2].y) - sliver[0].y;
  EXPECT_NEAR(TotalArea(*kept), 10 * height, 10 * 0.00001);
}

TEST(PolygonClipping, OpenPathsKeepTheirPiecesAndDirection) {
  const PolygonSet box{{Square(0, 0, 2)}};
  struct Case {
    Polyline path;
    KeepPieces keep;
    std::vector<Polyline> expected;
  };
  const Case cases[] = {
      {{{-1, 1}, {3, 1}}, KeepPieces::Inside, {{{0, 1}, {2, 1}}}},
      {{{3, 1}, {-1, 1}}, KeepPieces::Inside, {{{2, 1}, {0, 1}}}},  // direction kept
      {{{0.5f, -1}, {0.5f, 3}},
       KeepPieces::Outside,
       {{{0.5f, 2}, {0.5f, 3}}, {{0.5f, -1}, {0.5f, 0}}}},
      {{{3, 3}, {4, 4}}, KeepPieces::Inside, {}},
      {{{1.5f, 1.5f}, {1.5f, 0.5f}, {-1, 0.5f}},
       KeepPieces::Inside,
       {{{1.5f, 1.5f}, {1.5f, 0.5f}, {0, 0.5f}}}},
      {{{-1, 0.5f}, {1.5f, 0.5f}, {1.5f, 3}},
       KeepPieces::Inside,
       {{{0, 0.5f}, {1.5f, 0.5f}, {1.5f, 2}}}},
      {{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}},
       KeepPieces::Inside,
       {{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}}}},
  };
  for (const Case& c : cases) {
    const auto pieces = ClipPaths({c.path}, box, c.keep);
    ASSERT_TRUE(pieces);
    auto sorted = *pieces;
    std::sort(sorted.begin(), sorted.end(),
              [](const Polyline& p, const Polyline& q) { return p[0].y > q[0].y; });
    EXPECT_EQ(sorted, c.expected) << c.path[0].x << "," << c.path[0].y;
  }
  // A clip area with a hole under even-odd: the piece across the hole is cut out.
  const auto across = ClipPaths({{{-1, 2}, {5, 2}}},
                                PolygonSet{{Square(0, 0, 4), Square(1, 1, 2)}, FillRule::EvenOdd},
                                KeepPieces::Inside);
  ASSERT_TRUE(across);
  EXPECT_EQ(across->size(), 2u);
}

TEST(PolygonOffset, LengthsOfGrownAndShrunkSquares) {
  const double a = 3, d = 0.5;
  const PolygonSet square{{Square(0, 0, a)}};
  struct Case {
    const char* name;
    double distance;
    OffsetCorners corners;
    double perimeter;
  };
  const Case cases[] = {
      {"round outward", d, {CornerStyle::Round}, 4 * a + 2 * Pi * d},
      {"mitred outward", d, {CornerStyle::Miter}, 4 * (a + 2 * d)},
      {"round inward", -d, {CornerStyle::Round}, 4 * (a - 2 * d)},
      {"mitred inward", -d, {CornerStyle::Miter}, 4 * (a - 2 * d)},
  };
  for (const Case& c : cases) {
    const auto rings = Offset(square, c.distance, c.corners);
    ASSERT_TRUE(rings && rings->size() == 1) << c.name;
    EXPECT_NEAR(Perimeter((*rings)[0]), c.perimeter, 1e-3 * c.perimeter) << c.name;
  }
  // Shrunk by more than half its side, nothing is left.
  const auto gone = Offset(square, -a / 2 - 0.01, {});
  ASSERT_TRUE(gone);
  EXPECT_TRUE(gone->empty());
}

TEST(PolygonOffset, OpenPathsGetRoundOrSquareEnds) {
  const double length = 3, d = 0.25;
  const std::vector<Polyline> line{{{0, 0}, {3, 0}}};
  const auto round = OffsetPaths(line, d, {CornerStyle::Round});
  ASSERT_TRUE(round && round->size() == 1);
  EXPECT_NEAR(Perimeter((*round)[0]), 2 * length + 2 * Pi * d, 1e-3 * (2 * length + 2 * Pi * d));
  const auto square = OffsetPaths(line, d, {CornerStyle::Miter});
  ASSERT_TRUE(square && square->size() == 1);
  EXPECT_NEAR(Perimeter((*square)[0]), 2 * (length + 2 * d) + 4 * d, 1e-3);
  EXPECT_FALSE(OffsetPaths(line, 0, {}));
}

TEST(PolygonOffset, MiterLimitSquaresOffSharpTips) {
  // A tip of about 11 degrees: its mitre would reach about ten times the distance.
  const PolygonSet spike{{{{0, 0}, {10, 1}, {0, 2}}}};
  auto reach = [&](double limit) {
    const auto rings = Offset(spike, 0.1, {CornerStyle::Miter, limit});
    float maxX = -1;
    for (const FPoint p : rings.value().at(0)) maxX = std::max(maxX, p.x);
    return maxX;
  };
  EXPECT_NEAR(reach(20), 10 + 0.1 / std::sin(std::atan(0.1)), 1e-3);
  EXPECT_LT(reach(3), 10 + 0.3 + 1e-3);
}

TEST(PolygonPieces, OuterRingsWithTheirHolesAndIslandsApart) {
  const auto pieces = Pieces(PolygonSet{
      {Square(0, 0, 10), Square(2, 2, 6), Square(4, 4, 2), Square(20, 0, 1)}, FillRule::EvenOdd});
  ASSERT_TRUE(pieces);
  ASSERT_EQ(pieces->size(), 3u);
  std::size_t withHole = 0;
  for (const Rings& piece : *pieces) {
    EXPECT_GT(SignedArea(piece[0]), 0);
    if (piece.size() == 2) {
      ++withHole;
      EXPECT_NEAR(SignedArea(piece[0]) + SignedArea(piece[1]), 100 - 36, 1e-6);
    }
  }
  EXPECT_EQ(withHole, 1u);
}

TEST(PolygonSimplify, DropsOnlyPointsWithinTheTolerance) {
  // Each side of a square carries 50 points off the straight line by `wobble`.
  auto wobbly = [](float wobble) {
    Ring ring;
    const FPoint corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (int side = 0; side < 4; ++side) {
      const FPoint p = corners[side], q = corners[(side + 1) % 4];
      const float nx = (q.y - p.y) / 4, ny = -(q.x - p.x) / 4;  // outward normal
      for (int i = 0; i < 50; ++i) {
        const float t = i / 50.0f, off = (i % 2) ? wobble : 0;
        ring.push_back({p.x + t * (q.x - p.x) + off * nx, p.y + t * (q.y - p.y) + off * ny});
      }
    }
    return ring;
  };
  const auto within = Union(PolygonSet{{wobbly(0.0008f)}}, 0.001);
  ASSERT_TRUE(within && within->size() == 1);
  EXPECT_EQ((*within)[0].size(), 4u);
  const auto beyond = Union(PolygonSet{{wobbly(0.002f)}}, 0.001);
  ASSERT_TRUE(beyond && beyond->size() == 1);
  EXPECT_GT((*beyond)[0].size(), 150u);
}

TEST(PolygonRange, CoordinatesBeyondTheRangeAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const PolygonSet good{{Square(0, 0, 1)}};
  for (const Ring& bad :
       {Square(2e7f, 0, 1), Square(0, -3e30f, 1), Square(nan, 0, 1), Square(0, inf, 1)}) {
    const PolygonSet set{{bad}};
    EXPECT_FALSE(Union(set));
    EXPECT_FALSE(Union(good, set));
    EXPECT_FALSE(Intersection(good, set));
    EXPECT_FALSE(Difference(set, good));
    EXPECT_FALSE(Offset(set, 1, {}));
    EXPECT_FALSE(Pieces(set));
    EXPECT_FALSE(ClipPaths({bad}, good, KeepPieces::Inside));
  }
  EXPECT_FALSE(Offset(good, 1e30, {}));
  // The largest coordinate allowed still works.
  EXPECT_TRUE(Union(PolygonSet{{Square(static_cast<float>(MaxPolygonCoordinate) - 10, 0, 1)}}));
}

}  // namespace
}  // namespace kerf::model
