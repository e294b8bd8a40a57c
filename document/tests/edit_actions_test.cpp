// The named edit records: each one's main path as one undo step, what it keeps, and
// that undo gives back the very document it started from; then the group and ungroup
// round trip. The split of a text needs real fonts and sits with the platform's tests.
#include "document/edit_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "document/tests/doc_fixtures.h"
#include "lettering/text_ele.h"
#include "model/block_ele.h"

namespace kerf::document {
namespace {

using model::CElement;
using model::FPoint;
using testing::AddPolyline;
using testing::Bytes;
using testing::DocBytes;
using testing::Ids;

// The overload for copies held by a record, in the record's own order.
std::vector<int> Ids(const ElementCopies& copies) {
  std::vector<int> ids;
  for (const CElement* copy : copies) ids.push_back(copy->id);
  return ids;
}

void Select(CCutDoc& doc, std::initializer_list<int> ids) {
  for (int id : ids) doc.Selection().Add(id);
}

// NewElement works on a const pattern and so takes no id from its counter; the id is given when a
// record runs. CreateElement, used in the fixture, does take one.
std::unique_ptr<CElement> Line(const CCutDoc& doc, FPoint a, FPoint b) {
  auto element = doc.Pattern().NewElement(model::TypePoly);
  element->points = {a, b};
  return element;
}

// Lines 1, 2, 3 and block 4, whose members carry ids 2 (also a document id) and 9.
void BuildFixture(CCutDoc& doc) {
  AddPolyline(FixturePattern(doc), {{0, 0}, {1, 1}});
  AddPolyline(FixturePattern(doc), {{2, 2}, {3, 3}});
  AddPolyline(FixturePattern(doc), {{4, 0}, {5, 9}});
  auto block = FixturePattern(doc).CreateElement(model::TypeBlock, -1);
  auto& members = dynamic_cast<model::CBlockEle&>(*block);
  for (auto [id, x] : {std::pair{2, 6.0f}, std::pair{9, 8.0f}}) {
    auto member = Line(doc, {x, 0}, {x + 1, 1});
    // Ids are set by hand to force the clash: a block's members may carry ids that are also in use
    // in the document.
    member->id = id;
    members.AddMember(std::move(member));
  }
  FixturePattern(doc).AddElement(std::move(block));
}

TEST(EditActions, EachRecordIsOneStepThatUndoFullyTakesBack) {
  struct Case {
    const char* name;
    std::initializer_list<int> select;
    std::function<std::unique_ptr<CEditAction>(CCutDoc&)> make;
    std::vector<int> idsAfter;
    std::vector<int> kept;  // ids of the copies the record keeps, as its users read them
  };
  // The sources live only until the `make` function returns, while the record runs later, so a
  // paste has to keep copies rather than these pointers.
  const auto pasteSource = [](CCutDoc& doc) {
    std::vector<std::unique_ptr<CElement>> group;
    group.push_back(Line(doc, {0, 5}, {1, 5}));
    group.push_back(Line(doc, {0, 6}, {1, 6}));
    return group;
  };
  // The fixture ends at id 4, so the first new id is 5. Grouping 1 and 3 takes both out of the
  // list and appends block 5, leaving 2, 4, 5. Ungrouping block 4 appends its members: 2 is taken
  // and becomes 5, while 9 is free and stays.
  const Case cases[] = {
      {"Rect",
       {},
       [](CCutDoc& doc) {
         auto rect = doc.Pattern().NewElement(model::TypeRect);
         rect->points = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}};
         return std::make_unique<CAddAction>(doc, "Rect", std::move(rect));
       },
       {1, 2, 3, 4, 5},
       {5}},
      {"Move",
       {},
       [](CCutDoc& doc) {
         // The change is made on a copy; the document's element 2 stays where it is until the
         // record runs.
         auto moved = CopyOf(*doc.Pattern().FindById(2));
         moved->Move({0, 0}, {0, 10});
         return std::make_unique<CModifyAction>(doc, "Move", *moved);
       },
       {1, 2, 3, 4},
       {2}},
      {"Delete",
       {1, 3},
       [](CCutDoc& doc) { return std::make_unique<CDeleteAction>(doc); },
       {2, 4},
       {1, 3}},
      {"Paste",
       {},
       [&](CCutDoc& doc) {
         auto group = pasteSource(doc);
         const CElement* source[] = {group[0].get(), group[1].get()};
         return std::make_unique<CPasteAction>(doc, source);
       },
       {1, 2, 3, 4, 5, 6},
       {5, 6}},
      {"Group",
       {1, 3},
       [](CCutDoc& doc) { return std::make_unique<CGroupAction>(doc); },
       {2, 4, 5},
       {1, 3}},
      {"UnGroup",
       {4},
       [](CCutDoc& doc) { return std::make_unique<CUngroupAction>(doc); },
       {1, 2, 3, 5, 9},
       {5, 9}},  // member 2 clashes with line 2: a fresh id
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    BuildFixture(doc);
    // Taken before the selection is made, so the first comparison below also shows that selecting
    // does not alter the saved bytes.
    const Bytes before = DocBytes(doc);
    const int nextIdBefore = doc.Pattern().nextId;
    Select(doc, c.select);

    auto record = c.make(doc);
    // The history takes ownership on Add, so this plain pointer serves to inspect the record
    // afterwards, for as long as the history keeps it.
    CEditAction* kept = record.get();
    EXPECT_EQ(DocBytes(doc), before) << "nothing changes before the record runs";
    ASSERT_TRUE(doc.EditHistory().Add(std::move(record)));
    EXPECT_EQ(doc.EditHistory().Count(), 1);
    EXPECT_EQ(Ids(doc), c.idsAfter);
    EXPECT_TRUE(doc.IsModified());

    // The list stays empty if no cast matches, and since every case expects at least one id, an
    // unhandled record type fails the comparison.
    std::vector<int> keptIds;
    if (auto* add = dynamic_cast<CAddAction*>(kept)) keptIds = {add->Id()};
    if (auto* modify = dynamic_cast<CModifyAction*>(kept)) keptIds = Ids(modify->NewCopies());
    if (auto* del = dynamic_cast<CDeleteAction*>(kept)) keptIds = Ids(del->Deleted());
    if (auto* paste = dynamic_cast<CPasteAction*>(kept)) keptIds = Ids(paste->Added());
    if (auto* group = dynamic_cast<CGroupAction*>(kept)) keptIds = Ids(group->Grouped());
    if (auto* ungroup = dynamic_cast<CUngroupAction*>(kept)) keptIds = Ids(ungroup->Members());
    EXPECT_EQ(keptIds, c.kept);

    // Cleared first, so that a set flag afterwards can only come from the undo; the same is done
    // before the redo.
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(doc.EditHistory().Undo(1));
    EXPECT_TRUE(doc.IsModified());
    // The counter is part of the saved bytes. After "Rect" it stands at 6 against 5 before, so the
    // comparison would fail unless it is put back.
    FixturePattern(doc).nextId = nextIdBefore;  // ids once handed out stay used
    EXPECT_EQ(DocBytes(doc), before) << "same elements, ids, positions and box";

    doc.SetModifiedFlag(false);
    ASSERT_TRUE(doc.EditHistory().Redo(1));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Ids(doc), c.idsAfter) << "redo gives the same ids again";
  }
}

TEST(EditActions, RecordsWithNothingToDoLeaveNoStep) {
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  BuildFixture(doc);
  const Bytes before = DocBytes(doc);
  // Nothing is selected yet, so neither the delete nor the group has elements to work on.
  EXPECT_FALSE(doc.EditHistory().Add(std::make_unique<CDeleteAction>(doc)));
  EXPECT_FALSE(doc.EditHistory().Add(std::make_unique<CGroupAction>(doc)));
  Select(doc, {1});
  EXPECT_FALSE(doc.EditHistory().Add(std::make_unique<CUngroupAction>(doc))) << "not a block";
  auto stray = Line(doc, {0, 0}, {1, 1});
  // No element has the id 77, so the modify finds nothing to replace and the history must refuse
  // it.
  stray->id = 77;
  EXPECT_FALSE(doc.EditHistory().Add(std::make_unique<CModifyAction>(doc, "Move", *stray)));
  EXPECT_EQ(doc.EditHistory().Count(), 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(DocBytes(doc), before);
}

TEST(EditActions, GroupThenUngroupGivesTheMembersBackWithTheirIds) {
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  BuildFixture(doc);
  Select(doc, {1, 3});
  auto group = std::make_unique<CGroupAction>(doc);
  // The reference stays good after the move below, because only ownership of the record passes to
  // the history.
  const CGroupAction& grouped = *group;
  ASSERT_TRUE(doc.EditHistory().Add(std::move(group)));
  const auto* block = dynamic_cast<const model::CBlockEle*>(doc.Pattern().FindById(5));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(grouped.BlockId(), 5);
  ASSERT_EQ(block->MemberCount(), 2);
  EXPECT_EQ(block->MemberAt(0)->id, 1);
  // The originals were selected when they were grouped, but the members inside the block must not
  // carry that mark.
  EXPECT_FALSE(block->MemberAt(0)->selected);
  EXPECT_EQ(doc.Pattern().bounds, (model::FRect{0, 0, 9, 9}));

  doc.Selection().Add(5);
  ASSERT_TRUE(doc.EditHistory().Add(std::make_unique<CUngroupAction>(doc)));
  // Ids 1 and 3 are free again once grouped, so the members keep them. Their old list places do
  // not come back, though: they follow 2 and 4 at the end, unlike after an undo.
  EXPECT_EQ(Ids(doc), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(doc.Pattern().FindById(3)->points, (model::CPointArray{{4, 0}, {5, 9}}));
  EXPECT_EQ(doc.EditHistory().Count(), 2);
}

}  // namespace
}  // namespace kerf::document
