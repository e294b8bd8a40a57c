// The element base and the seven stroke shapes: attributes, transformations, node
// editing, paths, hit tests, and drawing through the recording context.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/arc_ele.h"
#include "model/circle_ele.h"
#include "model/curve_ele.h"
#include "model/ellipse_ele.h"
#include "model/geometry.h"
#include "model/poly_ele.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"
#include "model/testing/random_arcs.h"
#include "model/testing/recording_draw_context.h"

namespace kerf::model {
namespace {

using testing::RecordingDrawContext;
using Kind = RecordingDrawContext::Kind;

// Assigning points directly leaves the stored box as it was, so the helper recomputes it. Tests
// that skip this step work with a stale or empty box.
void SetPoints(CElement& e, std::initializer_list<FPoint> pts) {
  e.points = pts;
  e.RecalcBounds();
}

void ExpectNear(FPoint actual, FPoint expected, double tol = 1e-5) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST(Element, Defaults) {
  const CElement e;
  EXPECT_EQ(e.type, 2);
  EXPECT_EQ(e.layer, 2);
  EXPECT_EQ(e.id, -1);
  EXPECT_EQ(e.lineType, 0);
  EXPECT_FLOAT_EQ(e.width, 0.25f);
  EXPECT_EQ(e.color, 0u);
  EXPECT_EQ(e.nodeMode, 1);
  EXPECT_FALSE(e.selected);
  // The empty box is inside out, min above max, so taking the min and max with an ordinary point
  // replaces every side.
  EXPECT_EQ(e.bounds, (FRect{999999, 999999, -999999, -999999}));
  EXPECT_EQ(e.PointCount(), 0);
}

// The base hit test asks the paths the element cuts, so whatever is cut can be picked.
TEST(Element, HitsTheLineItCuts) {
  // The box is still the inside-out default here, so the base hit test cannot be rejecting points
  // by the stored box.
  CElement e;
  e.points = {{0, 0}, {2, 0}};
  EXPECT_TRUE(e.HitTest({1, 0.05f}, 0.1f));
  EXPECT_FALSE(e.HitTest({1, 0.5f}, 0.1f));
}

TEST(Element, MoveShiftsPointsAndBoxWithoutRecomputing) {
  CPolyEle e;
  SetPoints(e, {{0, 0}, {1, 0}});
  e.bounds = {5, 5, 6, 6};  // deliberately stale
  // Move takes a from and a to point and applies their difference, here (1, 2). The stale box must
  // come out as its old values plus that shift; recomputing from the points would give {1, 2, 2,
  // 2} instead.
  e.Move({0, 0}, {1, 2});
  EXPECT_EQ(e.points, (CPointArray{{1, 2}, {2, 2}}));
  EXPECT_EQ(e.bounds, (FRect{6, 7, 7, 8}));

  CPolyEle empty;
  empty.Move({0, 0}, {1, 2});
  // The empty box is shifted like any other: 999999 + 1 and 999999 + 2 on the min side, -999999 +
  // 1 and -999999 + 2 on the max side. After a Move it therefore no longer equals the default box.
  EXPECT_EQ(empty.bounds, (FRect{1000000, 1000001, -999998, -999997}));
}

TEST(Element, MirrorAndRotate) {
  struct Case {
    float x1, y1, x2, y2;
    FPoint in, out;
  };
  // Each row gives two points on the mirror line, then a point and its image. In the last row the
  // line is x + y = 1, so (0, 0) lands on (1, 1); a mirror that ignored the line's offset from the
  // origin would fail there.
  const Case cases[] = {
      {0, 5, 10, 5, {1, 7}, {1, 3}},  // horizontal axis
      {2, 0, 2, 9, {3, 1}, {1, 1}},   // vertical axis
      {0, 0, 1, 1, {2, 0}, {0, 2}},   // diagonal
      {0, 1, 1, 0, {0, 0}, {1, 1}},   // the other diagonal, off the origin
  };
  for (const Case& c : cases) {
    CPolyEle e;
    SetPoints(e, {c.in});
    e.Mirror(c.x1, c.y1, c.x2, c.y2);
    ExpectNear(e.points[0], c.out);
    // With a single point the box collapses onto it, so its max corner must match the image. This
    // shows that Mirror brings the bounds up to date as well.
    ExpectNear({e.bounds.maxX, e.bounds.maxY}, c.out);
  }
  CPolyEle e;
  SetPoints(e, {{1, 0}});
  // The angle is in degrees and counter-clockwise: a quarter turn takes (1, 0) to (0, 1).
  e.Rotate({0, 0}, 90);
  ExpectNear(e.points[0], {0, 1});
}

TEST(Element, ScaleClearAndCopy) {
  CPolyEle e;
  SetPoints(e, {{1, 2}, {3, 4}});
  // Scaling is about the origin, not the shape's own centre, so the box {1, 2, 3, 4} doubles in
  // position as well as in size.
  e.Scale(2);
  EXPECT_EQ(e.bounds, (FRect{2, 4, 6, 8}));

  e.id = 7;
  e.selected = true;
  e.nodeMode = 2;
  e.color = 0x123456;
  CPolyEle copy;
  // The copy takes over the id and the selection too, so afterwards two elements carry id 7.
  copy.CopyFrom(e);
  EXPECT_EQ(copy.id, 7);
  EXPECT_TRUE(copy.selected);
  EXPECT_EQ(copy.nodeMode, 2);
  EXPECT_EQ(copy.color, 0x123456u);
  EXPECT_EQ(copy.points, e.points);

  e.Clear();
  EXPECT_EQ(e.id, -1);
  EXPECT_TRUE(e.points.empty());
  EXPECT_EQ(e.bounds, EmptyRect);
}

TEST(Poly, PreviewHidesItsTwoProvisionalPoints) {
  CPolyEle e;
  SetPoints(e, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  // In preview the last two of the five points do not count as nodes: indexes 0 to 2 can be moved
  // and index 3 is refused. Clearing the mark brings all five back.
  e.editMark = EditMarkPreview;
  CNodeArray nodes;
  EXPECT_EQ(e.GetNodes(nodes), 3);
  EXPECT_FALSE(e.MoveNode(3, 9, 9));
  EXPECT_TRUE(e.MoveNode(2, 2, 5));
  EXPECT_FLOAT_EQ(e.bounds.maxY, 5);
  e.editMark = 0;
  EXPECT_EQ(e.GetNodes(nodes), 5);
  EXPECT_EQ(nodes[4], (NodeRecord{NodeVertex, 4, 0}));
  EXPECT_TRUE(e.HitTest({1, 0.05f}, 0.1f));
  EXPECT_FALSE(e.HitTest({0.5f, 0.5f}, 0.1f));
}

TEST(Rect, CornerDragKeepsTheOutlineAxisAligned) {
  struct Case {
    int index;
    FPoint to;
    CPointArray expected;
  };
  // The dragged corner takes the new position, its two neighbours each follow in one coordinate,
  // and the opposite corner stays. Moving corner 1 to (6, -2) gives corner 0 the new y and corner
  // 2 the new x. Indexes 0 and 4 are the same corner, stored twice to close the outline, so both
  // must move. Index 7 matches no corner: the outline stays as it is, yet the call still returns
  // true.
  const Case cases[] = {
      {2, {5, 4}, {{0, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0}}},
      {0, {-1, -1}, {{-1, -1}, {4, -1}, {4, 3}, {-1, 3}, {-1, -1}}},
      {4, {-1, -1}, {{-1, -1}, {4, -1}, {4, 3}, {-1, 3}, {-1, -1}}},
      {1, {6, -2}, {{0, -2}, {6, -2}, {6, 3}, {0, 3}, {0, -2}}},
      {3, {-1, 5}, {{-1, 0}, {4, 0}, {4, 5}, {-1, 5}, {-1, 0}}},
      {7, {9, 9}, {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}},
  };
  for (const Case& c : cases) {
    CRectEle e;
    e.points = RectCorners({0, 0}, {4, 3});
    EXPECT_TRUE(e.MoveNode(c.index, c.to.x, c.to.y));
    EXPECT_EQ(e.points, c.expected) << "corner " << c.index;
  }
}

TEST(Round, RadiusHandleAndOutline) {
  CRoundEle e;
  e.points = RectCorners({0, 0}, {4, 3});
  e.radius = 0.5f;
  CNodeArray nodes;
  // The five stored outline points come first, so the radius handle has index 5. It lies one
  // radius in from the corner at (0, 0) along both axes.
  ASSERT_EQ(e.GetNodes(nodes), 6);
  EXPECT_EQ(nodes[5], (NodeRecord{NodeCentre, 0.5f, 0.5f}));
  EXPECT_TRUE(e.HitTest({0.55f, 0.55f}, 0.1f));  // the handle, away from the edges
  EXPECT_TRUE(e.MoveNode(5, 1.25f, 0.5f));
  EXPECT_FLOAT_EQ(e.radius, 1.25f);
  e.Scale(2);
  EXPECT_FLOAT_EQ(e.radius, 2.5f);

  RecordingDrawContext dc;
  e.Draw(dc);
  // After scaling, the rectangle is 8 x 6 with radius 2.5. Both sides exceed 2 x 2.5 = 5, so the
  // corners are rounded and the outline comes as several polylines instead of one closed one.
  EXPECT_EQ(dc.Of(Kind::Polyline).size(), 8u);

  // 1 x 1 with radius 0.5: 1 is not greater than 2 x 0.5, so a plain rectangle.
  CRoundEle small;
  small.points = RectCorners({0, 0}, {1, 1});
  small.radius = 0.5f;
  dc.Reset();
  small.Draw(dc);
  const auto lines = dc.Of(Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points.size(), 5u);
}

TEST(Curve, PathNodesAndBounds) {
  CCurveEle e;
  e.points = {{0, 0}, {1, 1}, {2, 0}};
  e.RecalcBounds();
  EXPECT_FLOAT_EQ(e.bounds.maxY, 1.0f);  // flat at the symmetric middle knot
  EXPECT_FLOAT_EQ(e.bounds.minX, 0);
  EXPECT_FLOAT_EQ(e.bounds.maxX, 2);
  CNodeArray nodes;
  // All three knots are nodes, but only the ends are vertices; the knot between them is a control
  // node. The curve still passes through it, as the hit at (1, 1) shows.
  ASSERT_EQ(e.GetNodes(nodes), 3);
  EXPECT_EQ(nodes[0].kind, NodeVertex);
  EXPECT_EQ(nodes[1].kind, NodeControl);
  EXPECT_EQ(nodes[2].kind, NodeVertex);
  EXPECT_TRUE(e.HitTest({1, 1}, 0.05f));
  e.Scale(2);
  EXPECT_FLOAT_EQ(e.GetStep(), 0.05f);
  EXPECT_EQ(e.points[2], (FPoint{4, 0}));
}

TEST(Circle, PathBoundsNodesAndEditing) {
  CCircleEle e;
  e.SetCentre(0, 0);
  e.SetRadius(2);
  e.RecalcBounds();
  CPointArray path;
  e.GetPath(path);
  // The path steps by 2 degrees with both 0 and 360 included: 360 / 2 + 1 = 181 points. Index 45
  // is therefore 90 degrees, the top of the circle.
  ASSERT_EQ(path.size(), 181u);
  ExpectNear(path.front(), {2, 0});
  ExpectNear(path.back(), {2, 0});
  ExpectNear(path[45], {0, 2});
  EXPECT_EQ(e.bounds, (FRect{-2, -2, 2, 2}));

  CNodeArray nodes;
  ASSERT_EQ(e.GetNodes(nodes), 5);
  EXPECT_EQ(nodes[0], (NodeRecord{NodeCentre, 0, 0}));
  EXPECT_EQ(nodes[2], (NodeRecord{NodeSize, 0, 2}));
  EXPECT_TRUE(e.HitTest({0, 2.05f}, 0.1f));
  EXPECT_TRUE(e.HitTest({0.05f, 0}, 0.1f));
  EXPECT_FALSE(e.HitTest({1, 0}, 0.1f));

  // The order matters: moving first puts the centre at (1, 1), and scaling about the origin then
  // doubles it to (2, 2). Scaling first would leave it at (1, 1).
  e.Move({0, 0}, {1, 1});
  e.Scale(2);
  EXPECT_FLOAT_EQ(e.GetRadius(), 4);
  EXPECT_EQ(e.GetCentre(), (FPoint{2, 2}));

  // The new radius is the distance from the centre (2, 2) to the dragged position (2, 5), which is
  // 3.
  EXPECT_TRUE(e.MoveNode(1, 2, 5));
  EXPECT_FLOAT_EQ(e.GetRadius(), 3);
  EXPECT_FALSE(e.MoveNode(5, 0, 0));
  // During preview the circle offers no nodes at all, and even the centre, index 0, cannot be
  // dragged.
  e.editMark = EditMarkPreview;
  EXPECT_FALSE(e.MoveNode(0, 0, 0));
  EXPECT_EQ(e.GetNodes(nodes), 0);

  CCircleEle zero;
  zero.SetCentre(1, 1);
  // The vector still holds the earlier path, so it is emptied first; otherwise the check would not
  // tell what the zero circle adds.
  path.clear();
  zero.GetPath(path);
  EXPECT_TRUE(path.empty());
}

TEST(Arc, PathOfAQuarter) {
  CArcEle e;
  e.SetCentre(0, 0);
  e.radius = 1;
  e.endAngle = 90;
  CPointArray path;
  e.GetPath(path);
  // Steps of 2 degrees from 0 to 88 give 45 points, and the exact end at 90 is appended as the
  // 46th.
  ASSERT_EQ(path.size(), 46u);
  ExpectNear(path[44], {static_cast<float>(std::cos(88 * DegToRad)),
                        static_cast<float>(std::sin(88 * DegToRad))});
  ExpectNear(path.back(), {0, 1});
  e.endAngle = 0.5f;  // not more than 1 degree past the start: only the end point
  path.clear();
  e.GetPath(path);
  EXPECT_EQ(path.size(), 1u);
}

TEST(Arc, FromThreePoints) {
  CArcEle e;
  ASSERT_TRUE(e.SetFromThreePoints({1, 0}, {0, 1}, {-1, 0}));
  ExpectNear(e.GetCentre(), {0, 0});
  EXPECT_NEAR(e.radius, 1, 1e-5);
  EXPECT_NEAR(e.startAngle, 0, 1e-3);
  EXPECT_NEAR(e.endAngle, 180, 1e-3);
  // The given points are stored unchanged after the centre at index 0, so they compare exactly,
  // while the computed centre needs a tolerance.
  EXPECT_EQ(e.points[1], (FPoint{1, 0}));

  CArcEle reversed;
  // These points run clockwise. Arcs are stored counter-clockwise, so the ends are swapped and the
  // angles match those of the first arc.
  ASSERT_TRUE(reversed.SetFromThreePoints({-1, 0}, {0, 1}, {1, 0}));
  EXPECT_NEAR(reversed.startAngle, 0, 1e-3);
  EXPECT_NEAR(reversed.endAngle, 180, 1e-3);
  EXPECT_EQ(reversed.points[1], (FPoint{1, 0}));  // stored as C, B, A
  EXPECT_EQ(reversed.points[3], (FPoint{-1, 0}));

  // Through the bottom: from 180 to 360 degrees, the end pushed past the start.
  CArcEle lower;
  ASSERT_TRUE(lower.SetFromThreePoints({-1, 0}, {0, -1}, {1, 0}));
  EXPECT_NEAR(lower.startAngle, 180, 1e-3);
  EXPECT_NEAR(lower.endAngle, 360, 1e-3);

  // B on C, collinear points and A on B all fail and change nothing.
  const CPointArray before = e.points;
  // B and C are 0.001 apart rather than equal, and the call must still fail: nearly coincident
  // points are refused too.
  EXPECT_FALSE(e.SetFromThreePoints({5, 5}, {0, 1}, {0, 1.001f}));
  EXPECT_FALSE(e.SetFromThreePoints({0, 0}, {1, 1}, {2, 2}));
  EXPECT_FALSE(e.SetFromThreePoints({1, 1}, {1, 1}, {3, 0}));
  EXPECT_EQ(e.points, before);
  EXPECT_NEAR(e.endAngle, 180, 1e-3);
}

TEST(Arc, NodesHitTestAndNodeEditing) {
  CArcEle e;
  e.SetCentre(0, 0);
  e.radius = 2;
  e.startAngle = 0;
  e.endAngle = 90;
  CNodeArray nodes;
  ASSERT_EQ(e.GetNodes(nodes), 3);
  EXPECT_EQ(nodes[1].kind, NodeSize);
  // The size handle sits halfway along the sweep, at 45 degrees on a circle of radius 2, which is
  // (sqrt 2, sqrt 2).
  ExpectNear({nodes[1].x, nodes[1].y},
             {static_cast<float>(std::sqrt(2.0)), static_cast<float>(std::sqrt(2.0))});

  struct Hit {
    FPoint p;
    bool hit;
  };
  // (-2, 0) lies on the full circle but outside the 0 to 90 degree sweep. (1, 1) is within the
  // sweep but about 0.59 inside the curve, well beyond the tolerance.
  const Hit hits[] = {{{2, 0.01f}, true}, {{0, 2.05f}, true}, {{-2, 0}, false}, {{1, 1}, false}};
  for (const Hit& h : hits) EXPECT_EQ(e.HitTest(h.p, 0.1f), h.hit) << h.p.x << "," << h.p.y;
  CArcEle wrap;  // 270 ... 450 covers the right half through angle 0
  wrap.SetCentre(0, 0);
  wrap.radius = 1;
  wrap.startAngle = 270;
  wrap.endAngle = 450;
  // The angles must be compared modulo a full turn: (1, 0) is at 0 degrees, which counts as 360
  // and lies inside 270 to 450, while (-1, 0) at 180 counts as 540 and lies outside.
  EXPECT_TRUE(wrap.HitTest({0, -1}, 0.1f));
  EXPECT_TRUE(wrap.HitTest({1, 0}, 0.1f));
  EXPECT_FALSE(wrap.HitTest({-1, 0}, 0.1f));

  // Dragging the second end to (-2, 0) makes a half circle. The centre comes out a hair
  // off (0, 0), so the start may read 359.9998 instead of 0: compare the geometry.
  EXPECT_TRUE(e.MoveNode(2, -2, 0));
  // std::remainder folds 359.9998 to about -0.0002, so either reading of zero passes. The end
  // angle shifts along with the start, hence the sweep is checked as a difference.
  EXPECT_NEAR(std::remainder(e.startAngle, 360.0f), 0, 1e-3);
  EXPECT_NEAR(e.endAngle - e.startAngle, 180, 1e-3);
  EXPECT_NEAR(e.radius, 2, 1e-4);
  EXPECT_EQ(e.PointCount(), 4);
  EXPECT_FALSE(e.MoveNode(4, 0, 0));
}

float Inf() {
  return std::numeric_limits<float>::infinity();
}
float Nan() {
  return std::numeric_limits<float>::quiet_NaN();
}

// The bounds skip most steps of the path; they must still be bit for bit the box of every
// step. A million arcs run in the arc bounds benchmark; this sample keeps the test quick.
TEST(Arc, BoundsAreThoseOfEveryStep) {
  // These are inputs a shortcut could get wrong: negative, zero and denormal radii, a sweep under
  // one step, more than a full turn, and NaN or infinite values. At 1e20 degrees adding a 2 degree
  // step does not change the float at all.
  const testing::RandomArc corners[] = {
      {{0, 0}, 1, 0, 90},        {{0, 0}, 1, 0, 360},
      {{1, 2}, -3, 45, 405},     {{0, 0}, std::numeric_limits<float>::denorm_min(), 0, 720},
      {{5, 5}, 2, 1e20f, 2e20f}, {{0, 0}, 1, 359.5f, 360.5f},
      {{0, 0}, 1, -90, 131072},  {{3, 4}, 0, 0, 90},
      {{0, 0}, 1, 0, Inf()},     {{Nan(), 0}, 1, 0, 180},
      {{0, 0}, 1, Nan(), 90},    {{1e30f, -1e30f}, 1e30f, 10, 200},
  };
  for (const testing::RandomArc& arc : corners) {
    // Comparing bits lets NaN results match, which == never does, and tells -0 from 0.
    EXPECT_TRUE(testing::SameBits(ArcPathBounds(arc.centre, arc.radius, arc.startDeg, arc.endDeg),
                                  testing::BoundsOfEveryStep(arc)))
        << arc.radius << " " << arc.startDeg << " " << arc.endDeg;
  }
  testing::RandomArcs arcs(19);
  int mismatches = 0;
  // The loop gives up after ten mismatches, so a broken shortcut does not flood the log with up to
  // 100000 failures.
  for (int i = 0; i < 100000 && mismatches < 10; ++i) {
    const testing::RandomArc arc = arcs.Next();
    if (!testing::SameBits(ArcPathBounds(arc.centre, arc.radius, arc.startDeg, arc.endDeg),
                           testing::BoundsOfEveryStep(arc))) {
      ++mismatches;
      ADD_FAILURE() << "centre " << arc.centre.x << "," << arc.centre.y << " radius " << arc.radius
                    << " from " << arc.startDeg << " to " << arc.endDeg;
    }
  }
}

TEST(Ellipse, RotatedPathAndNodes) {
  CEllipseEle e;
  e.SetCentre(10, 20);
  e.radiusX = 3;
  e.radiusY = 1;
  // The rotation is in radians. A quarter turn puts the radius of 3 along y and the radius of 1
  // along x, so the box around (10, 20) is 9 to 11 by 17 to 23.
  e.rotation = static_cast<float>(Pi / 2);
  e.RecalcBounds();
  EXPECT_NEAR(e.bounds.minX, 9, 1e-4);
  EXPECT_NEAR(e.bounds.maxX, 11, 1e-4);
  EXPECT_NEAR(e.bounds.minY, 17, 1e-4);
  EXPECT_NEAR(e.bounds.maxY, 23, 1e-4);
  CNodeArray nodes;
  ASSERT_EQ(e.GetNodes(nodes), 5);
  ExpectNear({nodes[1].x, nodes[1].y}, {10, 23});
  EXPECT_TRUE(e.HitTest({10, 22.95f}, 0.1f));
  // Node 2 belongs to the second axis: (12, 20) is 2 from the centre, so radiusY becomes 2 and
  // radiusX stays 3.
  EXPECT_TRUE(e.MoveNode(2, 12, 20));
  EXPECT_FLOAT_EQ(e.radiusY, 2);
  e.Scale(0.5f);
  EXPECT_FLOAT_EQ(e.radiusX, 1.5f);
  EXPECT_FLOAT_EQ(e.rotation, static_cast<float>(Pi / 2));
  e.Clear();
  EXPECT_EQ(e.radiusX, 0);
  EXPECT_EQ(e.rotation, 0);
}

TEST(Drawing, SelectedShapesDrawDottedWithNodeMarks) {
  RecordingDrawContext dc;
  // The pen differs in style, width and colour from the one the shape draws with, so the later
  // check notices if it is not restored. Reset has to drop the recorded calls but keep this pen.
  const Pen before{PenDashDot, 7, 0xABCDEF};
  dc.SetPen(before);
  dc.Reset();

  CPolyEle e;
  SetPoints(e, {{0, 0}, {1, 0}, {1, 1}});
  e.color = Rgb(0, 255, 0);
  e.lineType = PenDash;
  e.selected = true;
  e.Draw(dc);
  const auto lines = dc.Of(Kind::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  // Selection replaces the element's dashes and width by a dotted pen of width 1 but keeps its
  // colour. Each of the three nodes gets one filled mark.
  EXPECT_EQ(lines[0].pen, (Pen{PenDot, 1, Rgb(0, 255, 0)}));
  EXPECT_EQ(dc.Of(Kind::FilledRect).size(), 3u);
  EXPECT_EQ(dc.GetPen(), before);  // the caller's pen is back

  dc.Reset();
  e.nodeMode = 2;
  // A colour passed to Draw overrides the element's own. Node mode 2 leaves out the marks although
  // the element is still selected.
  e.Draw(dc, Rgb(255, 0, 0));
  EXPECT_EQ(dc.Of(Kind::Polyline)[0].pen.color, 255u);
  EXPECT_TRUE(dc.Of(Kind::FilledRect).empty());

  dc.Reset();
  e.selected = false;
  e.width = 10;
  e.Draw(dc);
  // Unselected, the element's own line type returns, and its width of 10 reaches the pen as 3500,
  // a factor of 350.
  EXPECT_EQ(dc.Of(Kind::Polyline)[0].pen, (Pen{PenDash, 3500, Rgb(0, 255, 0)}));

  dc.Reset();
  CCircleEle zero;  // radius 0: nothing at all, even selected
  zero.SetCentre(1, 1);
  zero.selected = true;
  zero.Draw(dc);
  EXPECT_TRUE(dc.calls.empty());
}

}  // namespace
}  // namespace kerf::model
