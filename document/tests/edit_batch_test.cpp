// The edit route itself: a batch changes nothing until pushed, a push is one undo step,
// undo and redo give back the same ids, list positions and pattern box, the modified
// flag follows every step, and observers hear of removals before the elements go.
#include "document/edit_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "document/tests/doc_fixtures.h"
#include "lettering/text_ele.h"
#include "model/image_ele.h"
#include "model/rect_ops.h"

namespace kerf::document {
namespace {

using model::CElement;
using model::FPoint;
using model::FRect;
using testing::AddPolyline;
using testing::Bytes;
using testing::DocBytes;
using testing::Ids;

// Records what the document tells its windows; checks that removals are announced
// while the elements are still there.
class RecordingObserver : public DocumentObserver {
 public:
  explicit RecordingObserver(const CCutDoc& doc) : doc_(doc) {}
  void OnAreaChanged(const FRect& world, int growPixels) override {
    areas.push_back(world);
    grow = growPixels;
  }
  void OnElementsRemoved() override { countsAtRemoval.push_back(doc_.Pattern().Count()); }

  std::vector<FRect> areas;
  int grow = 0;
  std::vector<int> countsAtRemoval;

 private:
  const CCutDoc& doc_;
};

class EditBatchTest : public ::testing::Test {
 protected:
  EditBatchTest() {
    AddPolyline(FixturePattern(doc_), {{0, 0}, {1, 1}});  // id 1
    AddPolyline(FixturePattern(doc_), {{2, 2}, {3, 3}});  // id 2
    AddPolyline(FixturePattern(doc_), {{4, 0}, {5, 9}});  // id 3
  }

  // A line without an id: staging must not touch the pattern's id counter.
  std::unique_ptr<CElement> NewLine(std::initializer_list<FPoint> points) {
    auto element = doc_.Pattern().NewElement(model::TypePoly);
    element->points.assign(points);
    return element;
  }

  // A copy of element `id` moved by `delta`.
  std::unique_ptr<CElement> Moved(int id, FPoint delta) {
    auto copy = CopyOf(*doc_.Pattern().FindById(id));
    copy->Move({0, 0}, delta);
    return copy;
  }

  RecordingNotifier notifier_;
  CCutDoc doc_{notifier_};
};

TEST_F(EditBatchTest, ABatchNeverPushedOrSpoiledLeavesTheDocumentExactlyAsItWas) {
  const Bytes before = DocBytes(doc_);
  {
    EditBatch batch = doc_.Edit();
    batch.Add(NewLine({{7, 7}, {8, 8}}));
    batch.Remove(2);
    batch.Modify(*Moved(1, {3, 3}));
  }  // dropped
  EditBatch unknown = doc_.Edit();
  unknown.Remove(1);
  unknown.Remove(42);  // no such element: the whole step is refused when it runs
  EXPECT_FALSE(unknown.Push("Delete"));

  EditBatch twice = doc_.Edit();
  twice.Remove(3);
  EXPECT_FALSE(twice.Modify(*Moved(3, {1, 0}))) << "one element, one change per step";
  EXPECT_FALSE(twice.Push("Modify"));
  EXPECT_FALSE(doc_.Edit().Push("Nothing"));

  EXPECT_EQ(DocBytes(doc_), before);
  EXPECT_EQ(doc_.EditHistory().Count(), 0);
  EXPECT_FALSE(doc_.IsModified());
}

TEST_F(EditBatchTest, OnePushIsOneStepAndUndoRedoRestoreIdsPositionsAndBounds) {
  const Bytes original = DocBytes(doc_);
  const FRect originalBounds = doc_.Pattern().bounds;

  EditBatch batch = doc_.Edit();
  batch.Remove(2);
  batch.Remove(3);  // holds the top of the box: the box must shrink
  batch.Modify(*Moved(1, {10, 0}));
  batch.Add(NewLine({{-1, -1}, {0, 0}}));
  ASSERT_TRUE(batch.Push("Mixed"));
  const std::vector<int> done{1, 4};
  EXPECT_EQ(doc_.EditHistory().Count(), 1);
  EXPECT_EQ(Ids(doc_), done);
  EXPECT_EQ(doc_.Pattern().bounds, (FRect{-1, -1, 11, 1}));
  EXPECT_EQ(doc_.EditHistory().At(0)->Name(), "Mixed");

  struct Step {
    const char* what;
    bool (CActionHistory::*run)(int);
    std::vector<int> ids;
  };
  const Step steps[] = {{"undo", &CActionHistory::Undo, {1, 2, 3}},
                        {"redo", &CActionHistory::Redo, done},
                        {"undo again", &CActionHistory::Undo, {1, 2, 3}}};
  for (const Step& step : steps) {
    doc_.SetModifiedFlag(false);
    ASSERT_TRUE((doc_.EditHistory().*step.run)(1)) << step.what;
    EXPECT_EQ(Ids(doc_), step.ids) << step.what;
    EXPECT_TRUE(doc_.IsModified()) << step.what;
  }
  EXPECT_EQ(doc_.Pattern().bounds, originalBounds);
  // Same ids, same places, same records; only the id counter remembers the step (id 4
  // is never handed out again).
  EXPECT_EQ(doc_.Pattern().nextId, 5);
  FixturePattern(doc_).nextId = 4;
  EXPECT_EQ(DocBytes(doc_), original);
}

TEST_F(EditBatchTest, RemovedElementsReturnToTheirOwnPositions) {
  for (int id = 4; id <= 7; ++id) AddPolyline(FixturePattern(doc_), {{0, 0}, {1, 1}});
  const std::vector<int> all{1, 2, 3, 4, 5, 6, 7};
  const std::vector<std::vector<int>> removals{{1},       {7},       {7, 1},
                                               {2, 3, 4}, {6, 1, 4}, {7, 6, 5, 4, 3, 2, 1}};
  for (const std::vector<int>& ids : removals) {
    std::vector<int> left;
    std::copy_if(all.begin(), all.end(), std::back_inserter(left),
                 [&](int id) { return std::find(ids.begin(), ids.end(), id) == ids.end(); });
    EditBatch batch = doc_.Edit();
    for (int id : ids) batch.Remove(id);
    // A survivor changed in the same step keeps its place among the removals.
    if (!left.empty()) batch.Modify(*Moved(left.front(), {1, 1}));
    ASSERT_TRUE(batch.Push("Delete"));
    EXPECT_EQ(Ids(doc_), left);
    ASSERT_TRUE(doc_.EditHistory().Undo(1));
    EXPECT_EQ(Ids(doc_), all);
  }
}

TEST_F(EditBatchTest, ObserversRepaintTheChangedAreaAndDropPointersBeforeElementsGo) {
  RecordingObserver observer(doc_);
  doc_.AddObserver(observer);

  EditBatch move = doc_.Edit();
  move.Modify(*Moved(2, {10, 0}));
  ASSERT_TRUE(move.Push("Modify"));
  EXPECT_TRUE(observer.countsAtRemoval.empty()) << "a change in place removes nothing";
  ASSERT_EQ(observer.areas.size(), 1u);
  EXPECT_EQ(observer.areas[0], (FRect{2, 2, 13, 3})) << "old and new place";
  EXPECT_EQ(observer.grow, DefaultGrowPixels);

  EditBatch add = doc_.Edit();
  add.Add(NewLine({{20, 20}, {21, 21}}));
  ASSERT_TRUE(add.Push("Line"));
  EXPECT_TRUE(observer.countsAtRemoval.empty());
  ASSERT_TRUE(doc_.EditHistory().Undo(1));  // the added line goes
  EXPECT_EQ(observer.countsAtRemoval, (std::vector<int>{4})) << "told while it was there";
  EXPECT_EQ(observer.areas.back(), (FRect{20, 20, 21, 21}));

  doc_.RemoveObserver(observer);
  ASSERT_TRUE(doc_.EditHistory().Undo(1));
  EXPECT_EQ(observer.areas.size(), 3u) << "a removed observer hears nothing";
}

TEST_F(EditBatchTest, AnIdKeptFromElsewhereIsHonouredOnlyWhenFree) {
  EditBatch batch = doc_.Edit();
  batch.Add(NewLine({{0, 0}, {1, 0}}), 2);  // taken: a fresh id
  batch.Add(NewLine({{0, 0}, {1, 0}}), 7);  // free: kept
  batch.Add(NewLine({{0, 0}, {1, 0}}), 7);  // taken by the one before
  ASSERT_TRUE(batch.Push("UnGroup"));
  const std::vector<int> ids = Ids(doc_);
  ASSERT_EQ(ids.size(), 6u);
  EXPECT_EQ(ids[4], 7);
  EXPECT_NE(ids[3], 2);
  EXPECT_NE(ids[5], 7);
  EXPECT_NE(ids[3], ids[5]);
  // Fresh ids skip those kept: the counter never hands out 7 again.
  auto later = doc_.Edit();
  for (int i = 0; i < 5; ++i) later.Add(NewLine({{0, 0}, {1, 0}}));
  ASSERT_TRUE(later.Push("Paste"));
  std::vector<int> all = Ids(doc_);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "ids stay unique";
}

}  // namespace
}  // namespace kerf::document
