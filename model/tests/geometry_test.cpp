// The geometry kernel: boxes, point and line routines, hit tests, spline flattening,
// segment clipping and the drawing routines, mostly as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/clip.h"
#include "model/draw_routines.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "model/rect_ops.h"
#include "model/spline.h"
#include "model/testing/recording_draw_context.h"

namespace kerf::model {
namespace {

using testing::RecordingDrawContext;

TEST(RectOps, EmptyUnionAndRelations) {
  FRect box;
  EXPECT_TRUE(IsEmpty(box));
  Unite(box, {1, 2, 3, 4});
  EXPECT_EQ(box, (FRect{1, 2, 3, 4}));  // an empty target copies
  // Each side takes the outer of the two values: the left edge becomes -1 and the top 6, while the
  // bottom stays 2 and the right 3.
  Unite(box, {-1, 3, 2, 6});
  EXPECT_EQ(box, (FRect{-1, 2, 3, 6}));
  EXPECT_TRUE(Contains(box, {3, 6}));  // edges included
  EXPECT_FALSE(Contains(box, {3.01f, 6}));

  struct Case {
    FRect a, b;
    RectRelation expected;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {11, 0, 12, 1}, RectRelation::Disjoint},
      {{0, 0, 10, 10}, {1, 1, 9, 9}, RectRelation::SecondInsideFirst},
      {{1, 1, 9, 9}, {0, 0, 10, 10}, RectRelation::FirstInsideSecond},
      {{0, 0, 10, 10}, {0, 1, 9, 9}, RectRelation::Overlap},  // shares an edge: not strictly inside
      {{0, 0, 10, 10}, {10, 0, 12, 1}, RectRelation::Overlap},  // touching
  };
  for (const Case& c : cases) EXPECT_EQ(Relation(c.a, c.b), c.expected);
}

TEST(Geometry, NearIsABoxTest) {
  // The tolerance applies to each axis by itself and includes its limit. The point (0.1, 0.1) is
  // about 0.14 away and still near, while 0.11 on one axis is enough to fail.
  EXPECT_TRUE(Near({0, 0}, {0.1f, 0.1f}, 0.1f));
  EXPECT_FALSE(Near({0, 0}, {0.1f, 0.11f}, 0.1f));
  EXPECT_DOUBLE_EQ(Direction({1, 1}, {1.0005f, 1}), 0.0);
  EXPECT_NEAR(Direction({0, 0}, {0, 2}), Pi / 2, 1e-12);
  // The angle is measured at the middle argument, here the origin between the two axes.
  EXPECT_NEAR(VertexAngle({1, 0}, {0, 0}, {0, 1}), Pi / 2, 1e-9);
  // The distance carries no sign: a point below the line gives 3, not -3.
  EXPECT_NEAR(DistanceToLine({0, 0}, {10, 0}, {5, -3}), 3.0, 1e-9);
}

TEST(Geometry, PerpendicularAndAlong) {
  FPoint a, b;
  // The distance is measured from the third point, at right angles to the line through the first
  // two. For a line running to the right, the first result lies below it and the second above.
  PerpendicularPoints({0, 0}, {2, 0}, {1, 0}, 3, a, b);
  EXPECT_EQ(a, (FPoint{1, -3}));
  EXPECT_EQ(b, (FPoint{1, 3}));
  // Both results lie 2 from the first point: 1 - 2 = -1 on the side away from the second point, 1
  // + 2 = 3 towards it.
  ASSERT_TRUE(PointsAlong({1, 1}, {4, 1}, 2, a, b));
  EXPECT_EQ(a, (FPoint{-1, 1}));  // away from p1
  EXPECT_EQ(b, (FPoint{3, 1}));
  // No direction can be taken from points 0.0005 apart, and a distance that small is refused as
  // well; the caller has to check the result before using the points.
  EXPECT_FALSE(PointsAlong({1, 1}, {1.0005f, 1}, 2, a, b));
  EXPECT_FALSE(PointsAlong({1, 1}, {4, 1}, 0.0005f, a, b));
}

TEST(Geometry, LineIntersection) {
  FPoint p;
  EXPECT_EQ(IntersectLines({0, 0}, {2, 2}, {0, 2}, {2, 0}, p), LineMeet::Point);
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_EQ(IntersectLines({0, 0}, {1, 0}, {0, 1}, {1, 1}, p), LineMeet::Parallel);
  EXPECT_EQ(IntersectLines({0, 0}, {1, 0}, {0, 0}, {0, 1}, p), LineMeet::Point);
  EXPECT_EQ(p, (FPoint{0, 0}));
  // The lines need not be identical to count as the same: here they differ by about 0.002 at the
  // far end and would otherwise meet at a badly defined point.
  EXPECT_EQ(IntersectLines({0, 0}, {4, 1}, {0.001f, 0}, {4, 1.002f}, p), LineMeet::Same);
}

TEST(Geometry, RotatePointsCounterClockwise) {
  FPoint pts[2] = {{2, 1}, {1, 2}};
  // The points are turned in place. Seen from the centre (1, 1), the first goes from (1, 0) to (0,
  // 1) and so lands on (1, 2); the second goes from (0, 1) to (-1, 0) and lands on (0, 1).
  EXPECT_EQ(RotatePoints(pts, 2, {1, 1}, Pi / 2), 1);
  EXPECT_NEAR(pts[0].x, 1, 1e-6);
  EXPECT_NEAR(pts[0].y, 2, 1e-6);
  EXPECT_NEAR(pts[1].x, 0, 1e-6);
  EXPECT_NEAR(pts[1].y, 1, 1e-6);
  // A null array is reported by 0 instead of being read, although the count says 2.
  EXPECT_EQ(RotatePoints(nullptr, 2, {0, 0}, 1.0), 0);
}

TEST(HitTest, SegmentTestCases) {
  struct Case {
    FPoint p;
    SegmentHit expected;
  };
  // An end wins over the segment: (0, 0.1) is within the tolerance of both and is reported as the
  // start. A distance equal to the tolerance still counts.
  const Case cases[] = {
      {{5, 0.05f}, SegmentHit::OnSegment},
      {{10.05f, 0}, SegmentHit::AtEnd},
      {{0, 0.1f}, SegmentHit::AtStart},
      {{12, 0}, SegmentHit::Miss},  // on the line, outside the grown box
      {{5, 0.2f}, SegmentHit::Miss},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentTest(c.p, {0, 0}, {10, 0}, 0.1f), c.expected) << c.p.x << "," << c.p.y;
  }
  // A zero-length segment is a point, not a NaN line.
  EXPECT_EQ(SegmentTest({5, 5}, {1, 1}, {1, 1}, 0.1f), SegmentHit::Miss);
}

TEST(HitTest, PointInPolygon) {
  // The ring is closed by repeating its first point, so the count passed below is 5 and not 4.
  const FPoint square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  struct Case {
    FPoint p;
    bool inside;
  };
  // Points on the outline count as inside, both on an edge, as (1, 0.5), and on a corner, as (0,
  // 0).
  const Case cases[] = {{{0.5f, 0.5f}, true},
                        {{2, 0.5f}, false},
                        {{1, 0.5f}, true},
                        {{0, 0}, true},
                        {{-0.1f, 0.5f}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(PointInPolygon(square, 5, c.p), c.inside) << c.p.x << "," << c.p.y;
  }
}

TEST(Spline, PassesThroughKnotsTwiceAtJoins) {
  const FPoint knots[] = {{0, 0}, {1, 1}, {2, 0}};
  CPointArray path;
  Spline(0.05f, knots, path);
  // At a step of 0.05 a segment gives 20 points and its end knot, so two segments give about 42.
  ASSERT_GT(path.size(), 40u);
  EXPECT_EQ(path.front(), (FPoint{0, 0}));
  EXPECT_EQ(path.back(), (FPoint{2, 0}));
  int atMiddle = 0;
  // The comparison is exact, which works only because the knots themselves are written to the path
  // and not values computed close to them.
  for (const FPoint& p : path) atMiddle += p == FPoint{1, 1};
  EXPECT_EQ(atMiddle, 2);
}

TEST(Spline, DropsCloseKnotsAndKeepsTheInput) {
  // The second knot is too close to the first and is dropped. What remains is a straight segment
  // along the x axis, so y has to stay 0; had the knot been kept, the path would bend.
  const FPoint knots[] = {{0, 0}, {0.05f, 0.05f}, {1, 0}};
  CPointArray path;
  Spline(0.05f, knots, path);
  ASSERT_EQ(path.size(), 21u);  // t = 0 ... 0.95, then the last knot
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_NEAR(path[i].x, 0.05 * static_cast<double>(i), 1e-5);
    EXPECT_NEAR(path[i].y, 0, 1e-6);
  }
  EXPECT_EQ(path.back(), (FPoint{1, 0}));
  EXPECT_EQ(knots[1], (FPoint{0.05f, 0.05f}));
}

TEST(Spline, SmallCountsAndDamagedSteps) {
  // The path starts with a stale point to show that the output is cleared even when there are too
  // few knots to draw.
  CPointArray path{{9, 9}};
  const FPoint one[] = {{1, 1}};
  Spline(0.05f, one, path);
  EXPECT_TRUE(path.empty());
  // The second knot is only 0.01 from the first, yet a path of two knots keeps both ends.
  const FPoint two[] = {{1, 1}, {1.01f, 1}};
  Spline(0.05f, two, path);
  EXPECT_EQ(path.size(), 2u);

  // A step of zero, a negative or NaN step, or a step far below the coordinates' precision
  // must neither hang nor exhaust memory.
  const FPoint three[] = {{0, 0}, {1, 1}, {2, 0}};
  for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Spline(step, three, path);
    EXPECT_EQ(path.size(), 4u) << step;  // each segment's start, the shared knot twice, the end
  }
  // Near 1e30 adjacent floats are far more than 0.05 apart, so adding the step to a coordinate
  // would change nothing.
  const FPoint huge[] = {{0, 0}, {1e30f, 1}, {2e30f, 0}};
  Spline(0.05f, huge, path);
  EXPECT_LE(path.size(), MaxSplineSteps + 2u);

  // The bound holds for the whole path, not per segment: 200 knots a centimetre apart at
  // a step of 1e-5 cm would otherwise give 20 million points.
  std::vector<FPoint> many;
  for (int i = 0; i < 200; ++i) many.push_back({static_cast<float>(i), (i % 2) * 0.5f});
  Spline(1e-5f, many, path);
  // The allowance of one point per knot covers the joins and ends, which are kept even when the
  // steps are limited.
  EXPECT_LE(path.size(), MaxSplineSteps + many.size());
  // Limiting the steps must make the path coarser, not cut it short.
  EXPECT_EQ(path.back(), many.back());
}

TEST(Clip, SegmentAgainstRectangle) {
  const FRect r{0, 0, 10, 10};
  struct Case {
    float x1, y1, x2, y2;
    ClipResult expected;
    // The expected end points; for Outside they equal the input, because a rejected segment is
    // left untouched.
    float ex1, ey1, ex2, ey2;
  };
  // The corner cases lie on slanted lines. The line x + y = 1 enters at (0, 1) and leaves at (1,
  // 0). The line y = x + 13 is already at 13 where x is 0, so it misses, although its ends lie
  // beyond different sides. The vertical segments have no slope to divide by.
  const Case cases[] = {
      {1, 1, 2, 2, ClipResult::Inside, 1, 1, 2, 2},
      {0, 0, 10, 10, ClipResult::Inside, 0, 0, 10, 10},  // edges count as inside
      {-2, 1, -1, 5, ClipResult::Outside, -2, 1, -1, 5},
      {-5, 5, 5, 5, ClipResult::Clipped, 0, 5, 5, 5},
      {5, 5, 15, 5, ClipResult::Clipped, 5, 5, 10, 5},
      {-5, -5, 15, 15, ClipResult::Clipped, 0, 0, 10, 10},
      {5, -5, 5, 5, ClipResult::Clipped, 5, 0, 5, 5},
      {5, 15, 5, -5, ClipResult::Clipped, 5, 10, 5, 0},
      {-5, 6, 6, -5, ClipResult::Clipped, 0, 1, 1, 0},    // cuts a corner off
      {-5, 8, 8, 21, ClipResult::Outside, -5, 8, 8, 21},  // passes beyond the corner
      {-5, 5, -5, 20, ClipResult::Outside, -5, 5, -5, 20},
  };
  for (const Case& c : cases) {
    // ClipSegment moves the end points it is given, so it works on copies and the case stays
    // intact for the message.
    float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(ClipSegment(x1, y1, x2, y2, r), c.expected) << c.x1 << "," << c.y1;
    EXPECT_NEAR(x1, c.ex1, 1e-5);
    EXPECT_NEAR(y1, c.ey1, 1e-5);
    EXPECT_NEAR(x2, c.ex2, 1e-5);
    EXPECT_NEAR(y2, c.ey2, 1e-5);
  }
}

TEST(DrawRoutines, LogicalUnitsTruncateAndSaturate) {
  // One centimetre is 10000 units. The fraction is cut off towards zero, so 12345.6 gives 12345
  // and -12345.6 gives -12345, not -12346.
  EXPECT_EQ(ToLogical(1.23456f), 12345);
  EXPECT_EQ(ToLogical(-1.23456f), -12345);
  EXPECT_EQ(ToLogical(1e10f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ToLogical(-1e10f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ToLogical(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(ToLogical(std::numeric_limits<float>::infinity()),
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ToLogical(-std::numeric_limits<float>::infinity()),
            std::numeric_limits<std::int32_t>::min());
  // Every float around the limits and around zero lands where truncating and clamping do.
  auto plain = [](float cm) {
    // The product of a float and 10000 is exact in double, so this reference has no rounding of
    // its own.
    const double t = std::trunc(static_cast<double>(cm) * 10000.0);
    // The clamp comes before the cast because converting a double outside the range of the integer
    // is undefined.
    return static_cast<std::int32_t>(std::fmax(std::fmin(t, 2147483647.0), -2147483648.0));
  };
  // The integer limits lie near 214748.36 cm in both directions. Floats there are 1/64 apart, so
  // 2000 steps cover about 31 cm and cross the limit. The third start is a denormal just below
  // zero, from which the steps pass through zero to positive values.
  for (const float start : {214740.0f, -214760.0f, -1e-42f}) {
    float cm = start;
    for (int i = 0; i < 2000; ++i, cm = std::nextafter(cm, 1e9f))
      ASSERT_EQ(ToLogical(cm), plain(cm)) << cm;
  }
}

TEST(DrawRoutines, PolylineAndNodeMark) {
  RecordingDrawContext dc(100.0);
  const FPoint pts[] = {{0, 0}, {1.5f, -2}};
  DrawPolyline(dc, pts);
  DrawPolyline(dc, std::span<const FPoint>(pts, 1));  // one point draws nothing
  // The size is in pixels and reaches to each side of the centre: 4 pixels at 100 per centimetre
  // are 400 units, so the mark around (10000, 20000) runs from 9600 to 10400 in x.
  DrawNodeMark(dc, {1, 2}, 4);
  ASSERT_EQ(dc.calls.size(), 2u);
  EXPECT_EQ(dc.calls[0].points, (std::vector<LPoint>{{0, 0}, {15000, -20000}}));
  const auto& mark = dc.calls[1];
  EXPECT_EQ(mark.kind, RecordingDrawContext::Kind::FilledRect);
  EXPECT_EQ(mark.points, (std::vector<LPoint>{{9600, 19600}, {10400, 20400}}));
  EXPECT_EQ(mark.pen, (Pen{PenSolid, 1, Rgb(128, 128, 128)}));
  EXPECT_EQ(mark.color, Rgb(0, 0, 255));
}

TEST(DrawRoutines, PenWidth) {
  for (double zoom : {1.0, 100.0, 5000.0}) {
    // A thin pen stays at 1 whatever the zoom, even at 5000 px/cm, where 0.25 pt would cover some
    // 44 pixels.
    EXPECT_EQ(PenWidth(RecordingDrawContext(zoom), 0.25f), 1) << zoom;
  }
  // 10 pt = 0.35278 cm: 35 whole pixels at 100 px/cm, i.e. 0.35 cm in logical units.
  EXPECT_EQ(PenWidth(RecordingDrawContext(100.0), 10.0f), 3500);
  // At 1 px/cm the width is about a third of a pixel; it is raised to one, which is a whole
  // centimetre or 10000 units.
  EXPECT_EQ(PenWidth(RecordingDrawContext(1.0), 10.0f), 10000);  // at least one pixel
}

}  // namespace
}  // namespace kerf::model
