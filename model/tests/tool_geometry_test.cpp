// The mouse tools' geometry as tables: the eight-direction constraint, rectangle corners,
// arc angles, ellipse axes, node picking and typed sizes.
#include <gtest/gtest.h>

#include "model/circle_ele.h"
#include "model/poly_ele.h"
#include "model/tool_geometry.h"

namespace kerf::model {
namespace {

TEST(ConstrainDirection, SnapsToTheNearestOfEightDirections) {
  struct Case {
    FPoint previous, point, expected;
  };
  // The point's x is kept on a diagonal and only y is replaced, so (3, 2.9) becomes (3, 3) and (3,
  // -3.2) becomes (3, -3). This is not the perpendicular projection onto the diagonal.
  const Case cases[] = {
      {{0, 0}, {5, 1}, {5, 0}},         // horizontal
      {{0, 0}, {3, 2.9f}, {3, 3}},      // rising diagonal
      {{0, 0}, {-0.2f, 4}, {0, 4}},     // vertical
      {{0, 0}, {-5, 1}, {-5, 0}},       // horizontal, to the left
      {{0, 0}, {0.3f, -4}, {0, -4}},    // vertical, down
      {{0, 0}, {-3, -2.8f}, {-3, -3}},  // rising diagonal, third quadrant
      {{0, 0}, {3, -3.2f}, {3, -3}},    // falling diagonal
      {{0, 0}, {-3, 3.1f}, {-3, 3}},    // falling diagonal, second quadrant
      {{1, 1}, {6, 2}, {6, 1}},         // relative to the previous point
  };
  for (const Case& c : cases) {
    const FPoint got = ConstrainDirection(c.previous, c.point);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.point.x << "," << c.point.y;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.point.x << "," << c.point.y;
  }
}

TEST(RectangleCorners, RunRoundAndClose) {
  const auto corners = RectangleCorners({1, 2}, {4, -1});
  // The second corner lies below the first, and the order still starts at the first: corners are
  // not sorted into min and max.
  const std::array<FPoint, 5> expected{{{1, 2}, {4, 2}, {4, -1}, {1, -1}, {1, 2}}};
  EXPECT_EQ(corners, expected);
}

TEST(ArcAngles, DirectionAndEndAboveStart) {
  EXPECT_FLOAT_EQ(DirectionDegrees({1, 1}, {2, 1}), 0.0f);
  EXPECT_NEAR(DirectionDegrees({0, 0}, {0, 3}), 90.0f, 1e-4);
  EXPECT_NEAR(DirectionDegrees({0, 0}, {-1, -1}), -135.0f, 1e-3);
  struct Case {
    float start, end, expected;
  };
  // The end must lie above the start by at most one turn. Equal angles therefore mean a full
  // circle: 30 and 30 give 390.
  const Case cases[] = {{0, 90, 90}, {90, 0, 360}, {-135, 45, 45}, {45, -135, 225}, {30, 30, 390}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(EndAngleAbove(c.start, c.end), c.expected);
}

TEST(EllipseFromAxis, CentreSemiAxisAndRotation) {
  const EllipseAxis axis = EllipseFromAxis({0, 0}, {0, 4});
  EXPECT_EQ(axis.centre, (FPoint{0, 2}));
  EXPECT_FLOAT_EQ(axis.semiAxis, 2.0f);
  EXPECT_NEAR(axis.rotation, 1.5707963f, 1e-6);
  // An axis drawn from right to left keeps its direction, so the rotation is pi and not 0.
  EXPECT_NEAR(EllipseFromAxis({2, 1}, {-2, 1}).rotation, 3.1415927f, 1e-6);
}

TEST(NodePicking, FirstNodeInsideTheSquare) {
  CPolyEle poly;
  poly.points = {{0, 0}, {1, 0}, {1.05f, 0.02f}};
  // Nodes 1 and 2 both lie inside the square, and node 2 is slightly nearer, but the first in node
  // order wins.
  EXPECT_EQ(NodeIndexAt(poly, {1.03f, 0}, 0.05f), 1);
  EXPECT_EQ(NodeIndexAt(poly, {0.5f, 0}, 0.05f), -1);
  CCircleEle circle;
  circle.SetCentre(2, 2);
  circle.SetRadius(1);
  // The result is the node's own position, not the point asked about.
  EXPECT_EQ(NodeAt(circle, {3.01f, 2.0f}, 0.05f), (FPoint{3, 2}));
  EXPECT_FALSE(NodeAt(circle, {2.5f, 2.5f}, 0.05f));
}

TEST(ParseTypedSize, OneOrTwoNumbers) {
  struct Case {
    const char* text;
    std::optional<double> first, second;
  };
  // The text splits at the first separator and both parts must be complete numbers: "5," leaves an
  // empty second part, and "1,2,3" leaves "2,3".
  const Case cases[] = {
      {"500", 500, std::nullopt},
      {"500,300", 500, 300},
      {" 12.5 ; 3 ", 12.5, 3},
      {"500 300", 500, 300},
      {"-20", -20, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"5x", std::nullopt, std::nullopt},
      {"5,", std::nullopt, std::nullopt},
      {"1,2,3", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = ParseTypedSize(c.text);
    // A mismatch ends the test here, before an empty optional could be dereferenced below.
    ASSERT_EQ(got.has_value(), c.first.has_value()) << c.text;
    if (!got) continue;
    EXPECT_DOUBLE_EQ(got->first, *c.first) << c.text;
    EXPECT_EQ(got->second, c.second) << c.text;
  }
}

TEST(TypedPoints, LengthAngleAndCorner) {
  // The direction is straight up, so a length of 2 leads from (1, 1) to (1, 3). With coinciding
  // points there is no direction and +x is used.
  EXPECT_EQ(PointAtLength({1, 1}, {1, 5}, 2), (FPoint{1, 3}));
  EXPECT_EQ(PointAtLength({1, 1}, {1, 1}, 2), (FPoint{3, 1}));
  const FPoint up = PointAtAngle({0, 0}, 90, 5);
  EXPECT_NEAR(up.x, 0, 1e-6);
  EXPECT_NEAR(up.y, 5, 1e-6);
  // The target is to the left and above, so the width is subtracted, 1 - 50 = -49, and the height
  // added, 1 + 30 = 31.
  EXPECT_EQ(CornerTowards({1, 1}, {-4, 7}, 50, 30), (FPoint{-49, 31}));
  EXPECT_EQ(CornerTowards({1, 1}, {1, 1}, 5, 3), (FPoint{6, 4}));
}

}  // namespace
}  // namespace kerf::model
