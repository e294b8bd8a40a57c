// Weld, contour and the arranging commands on small designs: the geometry of what they
// make, the elements they leave alone, bad input that changes nothing, and undo giving
// back the very bytes the document had.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "document/arrange.h"
#include "document/contour.h"
#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "document/tests/doc_fixtures.h"
#include "document/weld.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/element_area.h"
#include "model/geometry.h"

namespace kerf::document {
namespace {

using model::CElement;
using model::FPoint;
using testing::AddPolyline;
using testing::DocBytes;

// Builds the circle straight in the pattern, bypassing the edit history, so the document has no
// undo step when a test starts. The cast is valid because TypeCircle yields a CCircleEle. The
// returned pointer is owned by the document.
CElement* AddCircle(CCutDoc& doc, float x, float y, float r) {
  auto circle = FixturePattern(doc).CreateElement(model::TypeCircle, -1);
  auto& asCircle = static_cast<model::CCircleEle&>(*circle);
  asCircle.SetCentre(x, y);
  asCircle.SetRadius(r);
  return FixturePattern(doc).AddElement(std::move(circle));
}

// The fifth point repeats the first, which is what makes the polyline a closed shape for weld and
// contour; without it the square would count as an open path.
CElement* AddSquare(CCutDoc& doc, float x, float y, float side) {
  return AddPolyline(FixturePattern(doc),
                     {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}});
}

std::vector<int> AllIds(const CCutDoc& doc) {
  return testing::Ids(doc);
}

// The defaults describe the plain case: outward, round corners, original kept. Distances pass
// through unchecked, so tests can hand in zero, negative or non-numeric values.
ContourOptions Options(double distance, bool inward = false,
                       model::CornerStyle corners = model::CornerStyle::Round,
                       bool keepOriginal = true) {
  ContourOptions options;
  options.distance = distance;
  options.inward = inward;
  options.corners.style = corners;
  options.keepOriginal = keepOriginal;
  return options;
}

// The length of every closed outline the document's elements cut.
double OutlineLength(const CElement& element) {
  double sum = 0;
  // The loop binds to a member of a temporary, which keeps the whole temporary alive until the
  // loop ends. Behind an accessor that returned a reference, it would be destroyed before the
  // first round.
  for (const auto& ring : model::JoinedCutPaths(element).closed) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      // The modulo adds the closing edge: in a ring of four points the last round measures from
      // point 3 back to point 0. A ring that repeats its first point only gains an edge of length
      // zero.
      sum += model::Distance(ring[i], ring[(i + 1) % ring.size()]);
    }
  }
  return sum;
}

// Runs `change`, which must make one undo step; undo must give back the bytes before it
// (but for the id counter: ids once handed out stay used, so that redo gives them again).
void ExpectOneStepUndoneToTheByte(CCutDoc& doc, const std::function<bool()>& change) {
  const auto before = DocBytes(doc);
  const int nextIdBefore = doc.Pattern().nextId;
  // The history has to be empty at the start, since one step is proved by a single undo leaving
  // nothing more to undo. A failed ASSERT leaves only this helper, not the calling test.
  ASSERT_FALSE(doc.CanUndo());
  ASSERT_TRUE(change());
  // Shows that the change reached the stored bytes; otherwise the comparison after the undo would
  // prove nothing.
  EXPECT_NE(DocBytes(doc), before);
  ASSERT_TRUE(doc.CanUndo());
  doc.Undo();
  EXPECT_FALSE(doc.CanUndo()) << "one step";
  // The counter is part of the compared bytes and stays advanced after an undo, so it is set back
  // by hand. Callers get the document in its undone state and call Redo before they look at the
  // result.
  FixturePattern(doc).nextId = nextIdBefore;
  EXPECT_EQ(DocBytes(doc), before);
}

TEST(Weld, TwoOverlappingCirclesBecomeTheirUnionsOutline) {
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  CElement* first = AddCircle(doc, 0, 0, 1);
  // Only the first circle gets these attributes, so finding them on the result shows that the
  // outline takes its look from the first shape, not from the second.
  first->lineType = 2;
  first->width = 0.5f;
  first->color = 0x0000FF;
  AddCircle(doc, 1, 0, 1);
  ExpectOneStepUndoneToTheByte(doc, [&] { return Weld(doc, AllIds(doc)).Changed(); });

  doc.Redo();
  ASSERT_EQ(doc.Pattern().Count(), 1);
  const CElement& welded = *doc.Pattern().GetAt(0);
  EXPECT_EQ(welded.type, model::TypePoly);
  EXPECT_EQ(welded.lineType, 2);
  EXPECT_EQ(welded.width, 0.5f);
  EXPECT_EQ(welded.color, 0x0000FFu);
  // Each circle keeps the arc outside the other: 2 (2 pi - 2 alpha) r with cos alpha = 1/2.
  const double alpha = std::acos(0.5);
  const double expected = 2 * (2 * model::Pi - 2 * alpha);
  EXPECT_NEAR(OutlineLength(welded), expected, 0.01 * expected);
  EXPECT_EQ(model::JoinedCutPaths(welded).closed.size(), 1u);
}

TEST(Weld, LeavesLoneShapesHolesAndOpenPathsAsTheyAre) {
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  const int frame = AddSquare(doc, 0, 0, 10)->id;
  const int hole = AddSquare(doc, 2, 2, 2)->id;    // inside the frame, a cut on purpose
  const int lone = AddCircle(doc, 20, 20, 1)->id;  // overlaps nothing
  const int line = AddPolyline(FixturePattern(doc), {{0, -1}, {30, -1}})->id;  // open
  AddCircle(doc, 10, 5, 1);  // over the frame's edge
  const auto before = DocBytes(doc);
  const WeldReport report = Weld(doc, AllIds(doc));
  ASSERT_TRUE(report.Changed());
  // The two are the frame and the circle centred on its right edge at x = 10. The open line is
  // counted apart and stays.
  EXPECT_EQ(report.welded, 2);
  EXPECT_EQ(report.outlines, 1);
  EXPECT_EQ(report.openLeft, 1);
  for (int id : {hole, lone, line}) EXPECT_NE(doc.Pattern().FindById(id), nullptr) << id;
  EXPECT_EQ(doc.Pattern().FindById(frame), nullptr);
  // The hole, the lone circle and the line remain, and one new outline replaces the two welded
  // shapes: 3 + 1 = 4. The frame's id is no longer found because the outline is a new element.
  EXPECT_EQ(doc.Pattern().Count(), 4);

  // Two shapes apart: nothing to weld, nothing changes.
  CCutDoc apart(notifier);
  AddSquare(apart, 0, 0, 1);
  AddSquare(apart, 3, 0, 1);
  const auto apartBytes = DocBytes(apart);
  // The squares span x from 0 to 1 and from 3 to 4, so they do not touch. The reason is reported,
  // and neither the bytes nor the history change.
  EXPECT_EQ(Weld(apart, AllIds(apart)).problem, ShapeProblem::NothingOverlaps);
  EXPECT_EQ(DocBytes(apart), apartBytes);
  EXPECT_FALSE(apart.CanUndo());
}

TEST(Weld, AGroupOfOverlappingShapesWeldsOnItsOwnAndKeepsItsHole) {
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  auto created = FixturePattern(doc).CreateElement(model::TypeBlock, -1);
  auto& block = static_cast<model::CBlockEle&>(*created);
  // A square with a square inside it (a hole by nesting) and a bar over the square's edge.
  for (std::vector<FPoint> points : {std::vector<FPoint>{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}},
                                     std::vector<FPoint>{{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}},
                                     std::vector<FPoint>{{3, 1}, {6, 1}, {6, 2}, {3, 2}, {3, 1}}}) {
    // NewElement leaves the id at -1, so the member takes one from the block's own counter, not
    // from the pattern's.
    auto member = doc.Pattern().NewElement(model::TypePoly);
    member->points = points;
    member->id = block.nextChildId++;
    block.AddMember(std::move(member));
  }
  // The block is filled before ownership moves to the pattern. It enters as one element, so the
  // weld below gets a single id and has to find the overlaps among the members.
  FixturePattern(doc).AddElement(std::move(created));
  ExpectOneStepUndoneToTheByte(doc, [&] { return Weld(doc, AllIds(doc)).Changed(); });
  doc.Redo();
  // The bar reaches from x = 3 to 6 and sticks out 2 beyond the square's edge at 4, adding 2 above
  // and 2 below to the perimeter of 16. With the hole's perimeter of 4, that makes 24.
  ASSERT_EQ(doc.Pattern().Count(), 1);
  // The square and the bar's outline, and the hole's.
  EXPECT_NEAR(OutlineLength(*doc.Pattern().GetAt(0)), 4 * 4 + 2 * 2 + 4, 1e-4);
  EXPECT_EQ(model::JoinedCutPaths(*doc.Pattern().GetAt(0)).closed.size(), 2u);
}

TEST(Weld, BadInputSaysWhyAndChangesNothing) {
  const float huge = 3e30f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<FPoint> points;  // one polyline beside a square it overlaps
    ShapeProblem problem;
  };
  const Case cases[] = {
      {"figure of eight", {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}, ShapeProblem::CrossesItself},
      {"zero area", {{0, 0}, {1, 0}, {2, 0}, {0, 0}}, ShapeProblem::NoArea},
      {"huge", {{0, 0}, {huge, 0}, {huge, huge}, {0, 0}}, ShapeProblem::OutOfRange},
      {"not a number", {{0, 0}, {nan, 0}, {1, 1}, {0, 0}}, ShapeProblem::OutOfRange},
  };
  for (const Case& c : cases) {
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    AddSquare(doc, 0.5f, 0.5f, 1);
    auto poly = FixturePattern(doc).CreateElement(model::TypePoly, -1);
    // The points go in as they are, including the infinite-looking extent and the value that is
    // not a number. The later comparison works on bytes, since such a value is not equal to itself
    // as a float.
    poly->points = c.points;
    const int id = FixturePattern(doc).AddElement(std::move(poly))->id;
    const auto before = DocBytes(doc);
    const WeldReport report = Weld(doc, AllIds(doc));
    EXPECT_EQ(report.problem, c.problem) << c.name;
    // The report has to name the bad polyline, not the sound square that was added before it.
    EXPECT_EQ(report.problemId, id) << c.name;
    EXPECT_EQ(DocBytes(doc), before) << c.name;
    EXPECT_FALSE(doc.CanUndo()) << c.name;
  }
  RecordingNotifier notifier;
  CCutDoc lines(notifier);
  AddPolyline(FixturePattern(lines), {{0, 0}, {1, 1}});
  EXPECT_EQ(Weld(lines, AllIds(lines)).problem, ShapeProblem::NoClosedShape);
  // An inward contour needs an inside, which an open line lacks. The same kind of line can be
  // outlined outward, as a later test shows.
  EXPECT_EQ(Contour(lines, AllIds(lines), Options(0.1, true)).problem, ShapeProblem::NoClosedShape);
  EXPECT_FALSE(lines.CanUndo());
}

TEST(Contour, LengthsOfTheOffsetOutline) {
  const double a = 2, d = 0.5;
  struct Case {
    const char* name;
    ContourOptions options;
    double length;
  };
  // With side 2 and distance 0.5, the round contour keeps the sides, 8, and adds four quarter
  // circles that make one full circle, pi: about 11.14. Mitred corners give a square of side 3 and
  // length 12, the inward contour one of side 1 and length 4.
  const Case cases[] = {
      {"round outward", Options(d), 4 * a + 2 * model::Pi * d},
      {"mitred outward", Options(d, false, model::CornerStyle::Miter), 4 * (a + 2 * d)},
      {"inward", Options(d, true), 4 * (a - 2 * d)},
  };
  for (const Case& c : cases) {
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    AddSquare(doc, 0, 0, static_cast<float>(a));
    ExpectOneStepUndoneToTheByte(doc,
                                 [&] { return Contour(doc, AllIds(doc), c.options).Changed(); });
    doc.Redo();
    ASSERT_EQ(doc.Pattern().Count(), 2) << c.name << ": the original is kept";
    // The original stays at index 0 and the contour follows it at index 1.
    EXPECT_NEAR(OutlineLength(*doc.Pattern().GetAt(1)), c.length, 0.002 * c.length) << c.name;
  }
}

TEST(Contour, OverlappingResultsAreWeldedAndReplaceTakesTheOriginalsAway) {
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  AddSquare(doc, 0, 0, 1);
  AddSquare(doc, 2, 0, 1);
  AddPolyline(FixturePattern(doc), {{0, 2}, {3, 2}});  // open: outlined with round ends
  // The squares are 1 apart and each grows by 0.6, so their contours overlap by 0.2. The line's
  // contour reaches down to y = 1.4 and the squares' up to 1.6, which joins all three into one
  // outline.
  const ContourOptions options = Options(0.6, false, model::CornerStyle::Round, false);
  const ContourReport report = Contour(doc, AllIds(doc), options);
  ASSERT_TRUE(report.Changed());
  EXPECT_EQ(report.shapes, 3);
  EXPECT_EQ(report.outlines, 1) << "the squares' and the line's contours overlap";
  ASSERT_EQ(doc.Pattern().Count(), 1);

  CCutDoc small(notifier);
  AddSquare(small, 0, 0, 1);
  const auto before = DocBytes(small);
  // Taking 0.6 off both sides of a square of side 1 would leave a width of -0.2, so no outline
  // remains.
  EXPECT_EQ(Contour(small, AllIds(small), Options(0.6, true)).problem, ShapeProblem::NothingLeft);
  // Zero, a negative distance, one far too large and one that is not a number share one answer,
  // and none of them touches the document.
  for (double bad : {0.0, -1.0, 1e9, std::nan("")}) {
    EXPECT_EQ(Contour(small, AllIds(small), Options(bad)).problem, ShapeProblem::BadDistance);
  }
  EXPECT_EQ(DocBytes(small), before);
  EXPECT_FALSE(small.CanUndo());
}

TEST(Arrange, AlignDistributeCentreAndMoveAreOneStepEach) {
  // Three squares of sides 1, 2 and 1 at different places.
  auto build = [](CCutDoc& doc) {
    AddSquare(doc, 0, 0, 1);
    AddSquare(doc, 5, 3, 2);
    AddSquare(doc, 10, 1, 1);
  };
  // Elements are looked up by their place in the list, so the checks also rely on arranging
  // leaving the list order as it was.
  auto minX = [](const CCutDoc& doc, int i) { return doc.Pattern().GetAt(i)->bounds.minX; };
  auto minY = [](const CCutDoc& doc, int i) { return doc.Pattern().GetAt(i)->bounds.minY; };
  struct Case {
    const char* name;
    std::function<bool(CCutDoc&, std::span<const int>)> run;
    std::function<void(const CCutDoc&)> check;
  };
  // Together the boxes span x from 0 to 11 and y from 0 to 5, with y growing upward, so top means
  // a maximum of 5. The centre is x = 5.5, which puts the side 1 square at 5 and the side 2 square
  // at 4.5; the middle is y = 2.5, hence a minimum of 2.
  const Case cases[] = {
      {"left", [](CCutDoc& d, auto ids) { return Align(d, ids, Alignment::Left); },
       [&](const CCutDoc& d) {
         for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(minX(d, i), 0);
       }},
      {"top", [](CCutDoc& d, auto ids) { return Align(d, ids, Alignment::Top); },
       [&](const CCutDoc& d) {
         for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(d.Pattern().GetAt(i)->bounds.maxY, 5);
       }},
      {"centre", [](CCutDoc& d, auto ids) { return Align(d, ids, Alignment::Centre); },
       [&](const CCutDoc& d) {
         EXPECT_FLOAT_EQ(minX(d, 0), 5);
         EXPECT_FLOAT_EQ(minX(d, 1), 4.5f);
       }},
      {"middle", [](CCutDoc& d, auto ids) { return Align(d, ids, Alignment::Middle); },
       [&](const CCutDoc& d) { EXPECT_FLOAT_EQ(minY(d, 0), 2); }},
      {"distribute", [](CCutDoc& d, auto ids) { return Distribute(d, ids, Axis::Horizontal); },
       [&](const CCutDoc& d) {
         // Span 11, boxes 4 wide: gaps of 3.5.
         EXPECT_FLOAT_EQ(minX(d, 0), 0);
         EXPECT_FLOAT_EQ(minX(d, 1), 4.5f);
         EXPECT_FLOAT_EQ(minX(d, 2), 10);
       }},
      {"move", [](CCutDoc& d, auto ids) { return MoveBy(d, ids, 0.01, -0.5, "Nudge"); },
       [&](const CCutDoc& d) {
         EXPECT_FLOAT_EQ(minX(d, 2), 10.01f);
         EXPECT_FLOAT_EQ(minY(d, 0), -0.5f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    build(doc);
    const auto ids = AllIds(doc);
    ExpectOneStepUndoneToTheByte(doc, [&] { return c.run(doc, ids); });
    doc.Redo();
    c.check(doc);
  }

  // The page's centre; a single element aligns to the page; nothing to move is no step.
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  AddSquare(doc, 0, 0, 2);
  const std::vector<int> one{doc.Pattern().GetAt(0)->id};
  ASSERT_TRUE(CentreOnPage(doc, one));
  const model::FRect page = doc.PageRect();
  const model::FRect& box = doc.Pattern().GetAt(0)->bounds;
  // The sum of both edges is twice the centre, so equal sums mean equal centres without halving
  // either side.
  EXPECT_NEAR(box.minX + box.maxX, page.minX + page.maxX, 1e-4);
  EXPECT_NEAR(box.minY + box.maxY, page.minY + page.maxY, 1e-4);
  ASSERT_TRUE(Align(doc, one, Alignment::Right));
  EXPECT_FLOAT_EQ(doc.Pattern().GetAt(0)->bounds.maxX, page.maxX);
  // The element already touches the page's right edge, so a second run has nothing to move and
  // returns false.
  EXPECT_FALSE(Align(doc, one, Alignment::Right));
  EXPECT_FALSE(Distribute(doc, one, Axis::Vertical)) << "needs three";
}

}  // namespace
}  // namespace kerf::document
