// The selection owner: ids in the order chosen, the elements' flags kept in step, the
// observers told; and what the edit route does to it (elements that leave, leave the
// selection; records never bring a flag of their own).
#include "document/selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/testing/fixture_access.h"
#include "document/tests/doc_fixtures.h"
#include "model/element.h"
#include "model/rect_ops.h"

namespace kerf::document {
namespace {

using model::CElement;
using model::FRect;
using testing::AddPolyline;

class SelectionObserver : public DocumentObserver {
 public:
  void OnAreaChanged(const FRect&, int) override {}
  void OnElementsRemoved() override {}
  void OnSelectionChanged(const FRect& marks) override { changes.push_back(marks); }
  std::vector<FRect> changes;
};

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddPolyline(FixturePattern(doc_), {{0, 0}, {1, 1}});  // id 1
    AddPolyline(FixturePattern(doc_), {{2, 2}, {3, 3}});  // id 2
    AddPolyline(FixturePattern(doc_), {{4, 0}, {5, 9}});  // id 3
    doc_.AddObserver(observer_);
  }
  void TearDown() override { doc_.RemoveObserver(observer_); }

  std::vector<int> Flagged() const {
    std::vector<int> ids;
    for (const auto& element : doc_.Pattern().Elements())
      if (element->selected) ids.push_back(element->id);
    return ids;
  }
  std::vector<int> Chosen() const {
    const auto ids = doc_.Selection().Ids();
    return {ids.begin(), ids.end()};
  }

  RecordingNotifier notifier_;
  CCutDoc doc_{notifier_};
  SelectionObserver observer_;
};

TEST_F(SelectionTest, KeepsTheOrderChosenAndTheFlagsInStepAndTellsWhereMarksChanged) {
  ElementSelection& selection = doc_.Selection();
  selection.Add(3);
  const int more[] = {1, 3, 42};  // 3 is in already, 42 is no element
  selection.Add(more);
  EXPECT_EQ(Chosen(), (std::vector<int>{3, 1}));
  EXPECT_EQ(Flagged(), (std::vector<int>{1, 3}));
  ASSERT_EQ(selection.Elements().size(), 2u);
  EXPECT_EQ(selection.Elements()[0]->id, 3);
  EXPECT_EQ(selection.InDocumentOrder()[0]->id, 1);
  EXPECT_EQ(selection.Single(), nullptr);
  ASSERT_EQ(observer_.changes.size(), 2u);
  EXPECT_EQ(observer_.changes[1], (FRect{0, 0, 1, 1})) << "only the element whose look changed";

  selection.ShowMarks(false);  // a move carries copies: the elements show plain
  EXPECT_TRUE(Flagged().empty());
  EXPECT_EQ(selection.Count(), 2);
  selection.Clear();
  EXPECT_TRUE(selection.MarksShown());
  EXPECT_TRUE(Flagged().empty());
  selection.Add(2);
  EXPECT_EQ(selection.Single()->id, 2);
  EXPECT_EQ(Flagged(), std::vector<int>{2});
  EXPECT_FALSE(doc_.IsModified()) << "selecting changes nothing";
}

TEST_F(SelectionTest, ElementsThatLeaveTheDocumentLeaveTheSelection) {
  doc_.Selection().Add(std::vector<int>{1, 2});
  ASSERT_TRUE(doc_.EditHistory().Add(std::make_unique<CDeleteAction>(doc_)));
  EXPECT_TRUE(doc_.Selection().Empty());
  ASSERT_TRUE(doc_.EditHistory().Undo());
  EXPECT_TRUE(Flagged().empty()) << "elements come back unselected";

  auto line = doc_.Pattern().NewElement(model::TypePoly);
  line->points = {{7, 7}, {8, 8}};
  auto add = std::make_unique<CAddAction>(doc_, "Line", std::move(line));
  const CAddAction& added = *add;
  ASSERT_TRUE(doc_.EditHistory().Add(std::move(add)));
  doc_.Selection().Add(added.Id());
  ASSERT_TRUE(doc_.EditHistory().Undo());
  EXPECT_TRUE(doc_.Selection().Empty());
  ASSERT_TRUE(doc_.EditHistory().Redo());
  EXPECT_TRUE(Flagged().empty());
}

// A record's states never carry selection: the element keeps showing what the selection
// says through the step, its undo and its redo.
TEST_F(SelectionTest, ARecordNeitherSelectsNorUnselects) {
  doc_.Selection().Add(2);
  auto moved = model::FreshCopy(*doc_.Pattern().FindById(2));
  EXPECT_FALSE(moved->selected) << "a copy comes out unselected";
  moved->Move({0, 0}, {1, 0});
  ASSERT_TRUE(doc_.EditHistory().Add(std::make_unique<CModifyAction>(doc_, "Move", *moved)));
  EXPECT_EQ(Flagged(), std::vector<int>{2});
  ASSERT_TRUE(doc_.EditHistory().Undo());
  EXPECT_EQ(Flagged(), std::vector<int>{2});
  EXPECT_EQ(doc_.Selection().Single()->points[0], (model::FPoint{2, 2}));

  auto other = model::FreshCopy(*doc_.Pattern().FindById(3));
  other->selected = true;  // a stray flag on a state stays out of the document
  ASSERT_TRUE(doc_.EditHistory().Add(std::make_unique<CModifyAction>(doc_, "Move", *other)));
  EXPECT_EQ(Flagged(), std::vector<int>{2});
}

}  // namespace
}  // namespace kerf::document
