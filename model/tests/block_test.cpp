// The block element: member management and ids, operations that pass through to the
// members, copying, and drawing members on the block's behalf.
#include <gtest/gtest.h>

#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/image_ele.h"
#include "model/path_sink.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"
#include "model/shape_factory.h"
#include "model/testing/recording_draw_context.h"

namespace kerf::model {
namespace {

using testing::RecordingDrawContext;
using Kind = RecordingDrawContext::Kind;

// The points and id are written straight into the fields, so nothing derived from them is
// refreshed here; the tests still expect the block's box to be right after AddMember.
std::unique_ptr<CElement> Rect(FPoint a, FPoint b, int id = -1) {
  auto e = std::make_unique<CRectEle>();
  e->points = RectCorners(a, b);
  e->id = id;
  return e;
}

// The block of two unit squares at (0,0) and (2,2), ids 1 and 2.
std::unique_ptr<CBlockEle> TwoSquares() {
  auto block = std::make_unique<CBlockEle>();
  block->AddMember(Rect({0, 0}, {1, 1}, 1));
  block->AddMember(Rect({2, 2}, {3, 3}, 2));
  return block;
}

struct CollectedPaths : CPathSink {
  void CutPath(std::span<const FPoint> points, std::int32_t lineType) override {
    // The points are copied because a span does not own them, and the test reads them only after
    // CutPaths has returned.
    paths.push_back({std::vector<FPoint>(points.begin(), points.end()), lineType});
  }
  std::vector<std::pair<std::vector<FPoint>, std::int32_t>> paths;
};

// A block hands the paths of its members, nested blocks included, in member order, each
// with the member's line type; an image hands none.
TEST(Block, CutPathsOfMembersInOrder) {
  auto inner = TwoSquares();
  auto round = std::make_unique<CRoundEle>();
  round->points = RectCorners({0, 0}, {4, 2});
  round->radius = 0.5f;
  // The circle keeps its line type and is expected to report 0, so a type carried over from the
  // wrong member shows up.
  round->lineType = 1;
  auto circle = std::make_unique<CCircleEle>();
  circle->points = {{5, 5}};
  circle->radius = 1.0f;
  CBlockEle block;
  block.AddMember(std::move(inner));
  // The image stands between the other members, so a path handed out for it would shift the
  // indices checked below.
  block.AddMember(std::make_unique<CImageEle>());
  block.AddMember(std::move(round));
  block.AddMember(std::move(circle));

  CollectedPaths sink;
  block.CutPaths(sink);
  // Two squares, eight paths for the rounded rectangle and one for the circle put them at indices
  // 0 to 1, 2 to 9 and 10.
  ASSERT_EQ(sink.paths.size(), 2u + 8u + 1u);
  EXPECT_EQ(sink.paths[0].first, RectCorners({0, 0}, {1, 1}));
  EXPECT_EQ(sink.paths[1].first, RectCorners({2, 2}, {3, 3}));
  for (std::size_t i = 2; i < 10; ++i) EXPECT_EQ(sink.paths[i].second, 1) << i;
  EXPECT_EQ(sink.paths[2].first.front(), (FPoint{0.5f, 0}));  // the lower side first
  EXPECT_EQ(sink.paths[10].first.size(), 181u);
  EXPECT_EQ(sink.paths[10].second, 0);
}

TEST(Block, BoundsNodeAndHitTest) {
  auto block = TwoSquares();
  EXPECT_EQ(block->bounds, (FRect{0, 0, 3, 3}));
  CNodeArray nodes;
  ASSERT_EQ(block->GetNodes(nodes), 1);
  EXPECT_EQ(nodes[0], (NodeRecord{NodeCentre, 1.5f, 1.5f}));
  // With a tolerance of 0.1 the box reaches to 3.1 on both axes, so 3.05 hits and 3.2 misses.
  EXPECT_TRUE(block->HitTest({3.05f, 3.05f}, 0.1f));
  EXPECT_FALSE(block->HitTest({3.2f, 3}, 0.1f));
}

TEST(Block, DraggingTheNodeMovesEveryMember) {
  auto block = TwoSquares();
  // The node takes an absolute target. It sits at (1.5, 1.5), so going to (2.5, 2.5) shifts the
  // members by (1, 1), and the corner (3, 3) of the second square lands on (4, 4).
  EXPECT_TRUE(block->MoveNode(0, 2.5f, 2.5f));
  EXPECT_EQ(block->MemberAt(0)->points[0], (FPoint{1, 1}));
  EXPECT_EQ(block->MemberAt(1)->points[2], (FPoint{4, 4}));
  EXPECT_EQ(block->bounds, (FRect{1, 1, 4, 4}));
}

TEST(Block, CreateMemberIdRules) {
  ShapeFactory factory;
  CBlockEle block;
  // An id of -1 asks for the next free one, which also advances the counter. The new member is not
  // yet in the block; the caller has to hand it over with AddMember.
  auto first = block.CreateMember(factory, TypeCircle, -1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(block.nextChildId, 2);
  block.AddMember(std::move(first));
  EXPECT_EQ(block.CreateMember(factory, TypePoly, 1), nullptr);  // taken
  // A free id chosen by the caller is taken as given and leaves the counter at 2.
  auto chosen = block.CreateMember(factory, TypePoly, 9);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->id, 9);
  EXPECT_EQ(block.nextChildId, 2);
  // A type that yields no element must not use up an id, so the counter is checked again
  // afterwards.
  for (int bad : {2, 13, -1}) EXPECT_EQ(block.CreateMember(factory, bad, -1), nullptr);
  EXPECT_EQ(block.nextChildId, 2);
}

TEST(Block, DrawingSelectedMembersWithoutNodeMarksAndRestoringThem) {
  auto block = TwoSquares();
  block->MemberAt(1)->nodeMode = 1;
  block->selected = true;
  RecordingDrawContext dc;
  block->Draw(dc, Rgb(255, 0, 0));
  const auto lines = dc.Of(Kind::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.pen.style, PenDot);
    // Rgb(255, 0, 0) is 255 because red occupies the lowest byte, so the members are drawn in the
    // colour passed to the block.
    EXPECT_EQ(line.pen.color, 255u);
  }
  // Node marks are recorded as filled rectangles, so an empty list means that none were drawn.
  EXPECT_TRUE(dc.Of(Kind::FilledRect).empty());
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(block->MemberAt(i)->selected);
    EXPECT_EQ(block->MemberAt(i)->nodeMode, 1);
  }
}

TEST(Block, CopyHoldsIndependentMembersAndAdvancesTheCounter) {
  auto source = TwoSquares();
  source->AddMember(Rect({5, 5}, {6, 6}, 3));
  source->nextChildId = 4;
  source->bounds = {-1, -1, 9, 9};  // copied as it stands, not recomputed
  source->id = 12;
  CBlockEle copy;
  copy.CopyFrom(*source);
  // The source is destroyed before the checks, so a copy that merely shared its members would be
  // left with dangling ones.
  source.reset();

  EXPECT_EQ(copy.id, 12);
  // The source's counter of 4 moves on by one for each of the three copied members, while the
  // members themselves keep ids 1 to 3.
  EXPECT_EQ(copy.nextChildId, 7);
  EXPECT_EQ(copy.bounds, (FRect{-1, -1, 9, 9}));
  ASSERT_EQ(copy.MemberCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(copy.MemberAt(i)->id, i + 1);
  EXPECT_EQ(copy.MemberAt(2)->points[0], (FPoint{5, 5}));
}

TEST(Block, EmptyBlockTakesItsBoxFromItsFirstPoint) {
  auto block = TwoSquares();
  block->points = {{4, 5}};
  // The higher index goes first because taking a member closes the gap behind it. A third call
  // finds no index 0 and returns null.
  block->TakeMember(1);
  block->TakeMember(0);
  EXPECT_EQ(block->TakeMember(0), nullptr);
  EXPECT_EQ(block->MemberCount(), 0);
  // The box reaches 0.1 to each side of the point (4, 5), so an empty block still has an area.
  EXPECT_EQ(block->bounds, (FRect{3.9f, 4.9f, 4.1f, 5.1f}));
}

TEST(Block, NestedBlocksScaleAndClear) {
  CBlockEle outer;
  auto inner = TwoSquares();
  outer.AddMember(std::move(inner));
  auto circle = std::make_unique<CCircleEle>();
  circle->SetCentre(1, 1);
  circle->SetRadius(1);
  outer.AddMember(std::move(circle));
  outer.Scale(2);
  const auto* scaledInner = static_cast<const CBlockEle*>(outer.MemberAt(0));
  // Scaling is about the origin and reaches into the nested block: its corner (3, 3) goes to (6,
  // 6). The circle, now of radius 2 around (2, 2), ends at 4, so the inner block sets the outer
  // box.
  EXPECT_EQ(scaledInner->MemberAt(1)->points[2], (FPoint{6, 6}));
  EXPECT_FLOAT_EQ(static_cast<const CCircleEle*>(outer.MemberAt(1))->GetRadius(), 2);
  EXPECT_EQ(outer.bounds, (FRect{0, 0, 6, 6}));

  // The counter is moved off its starting value first, so that the reset to 1 by Clear can be
  // seen.
  outer.nextChildId = 5;
  outer.Clear();
  EXPECT_EQ(outer.MemberCount(), 0);
  EXPECT_EQ(outer.nextChildId, 1);
  EXPECT_EQ(outer.bounds, EmptyRect);
}

}  // namespace
}  // namespace kerf::model
