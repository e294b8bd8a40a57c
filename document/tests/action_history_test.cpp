// The history's capacity, truncation and counting rules, and the independence of a
// document's edit and view histories.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/action_doc.h"
#include "document/action_history.h"

namespace kerf::document {
namespace {

// Appends "do:N", "undo:N", "redo:N" to a shared log; can be told to fail.
class LoggingAction : public CAction {
 public:
  // The log is held by reference and must outlive the action. The optional destroyed flag lets a
  // test see when the history lets go of a record.
  LoggingAction(std::string name, std::vector<std::string>& log, bool* destroyed = nullptr)
      : CAction(std::move(name)), log_(log), destroyed_(destroyed) {}
  ~LoggingAction() override {
    if (destroyed_) *destroyed_ = true;
  }
  bool Do() override { return Step("do", failDo); }
  bool Undo() override { return Step("undo", failUndo); }
  bool Redo() override { return Step("redo", failRedo); }

  bool failDo = false, failUndo = false, failRedo = false;

 private:
  // Logs before reporting the result, so a refused step shows up in the log as well.
  bool Step(const char* what, bool fail) {
    log_.push_back(std::string(what) + ":" + Name());
    return !fail;
  }
  std::vector<std::string>& log_;
  bool* destroyed_;
};

class HistoryTest : public ::testing::Test {
 protected:
  std::unique_ptr<LoggingAction> Make(const std::string& name) {
    return std::make_unique<LoggingAction>(name, log);
  }
  // A failed ASSERT_TRUE returns from this helper, not from the test that called it, and needs a
  // void function to do so.
  void AddNamed(CActionHistory& history, std::initializer_list<const char*> names) {
    for (const char* name : names) ASSERT_TRUE(history.Add(Make(name)));
  }
  static std::vector<std::string> Names(const CActionHistory& history) {
    std::vector<std::string> names;
    for (int i = 0; i < history.Count(); ++i) names.push_back(history.At(i)->Name());
    return names;
  }
  std::vector<std::string> log;
};

TEST_F(HistoryTest, AddRunsDoAndUndoRedoWalkTheList) {
  CActionHistory history;
  AddNamed(history, {"a", "b", "c"});
  EXPECT_EQ(history.UndoCount(), 3);
  EXPECT_EQ(history.RedoCount(), 0);

  EXPECT_TRUE(history.Undo(2));
  EXPECT_EQ(history.UndoCount(), 1);
  EXPECT_EQ(history.RedoCount(), 2);
  // Asking for more steps than exist is not a failure: the count is cut to what is there and the
  // call still returns true.
  EXPECT_TRUE(history.Redo(5));  // only two can be redone
  EXPECT_EQ(log, (std::vector<std::string>{"do:a", "do:b", "do:c", "undo:c", "undo:b", "redo:b",
                                           "redo:c"}));
}

TEST_F(HistoryTest, The101stAdditionPushesOutTheOldest) {
  CActionHistory history;
  // The names run from 0 to 100. The default capacity is 100, so record 0 is dropped and 1 becomes
  // the oldest.
  for (int i = 0; i < 101; ++i) ASSERT_TRUE(history.Add(Make(std::to_string(i))));
  EXPECT_EQ(history.Count(), 100);
  EXPECT_EQ(history.At(0)->Name(), "1");
  EXPECT_EQ(history.UndoCount(), 100);

  log.clear();
  // One step more than the history holds: 100 undos run, from 100 down to 1, and the dropped
  // record 0 is not touched.
  EXPECT_TRUE(history.Undo(101));
  EXPECT_EQ(log.size(), 100u);
  EXPECT_EQ(log.back(), "undo:1");
  EXPECT_EQ(history.RedoCount(), 100);
}

TEST_F(HistoryTest, AddingWhenFullWithEverythingUndoneKeepsOnlyTheNewRecord) {
  CActionHistory history(3);
  AddNamed(history, {"a", "b", "c"});
  history.Undo(3);
  AddNamed(history, {"d"});
  EXPECT_EQ(Names(history), (std::vector<std::string>{"d"}));

  // Full with the oldest as current: it goes, and the undone rest goes with it.
  AddNamed(history, {"e", "f"});
  history.Undo(2);
  // At this point d is done, e and f are undone, and all three count towards the capacity of 3.
  // With room to spare d would stay, as a does in AddAfterUndoDiscardsTheRedoTail; here the full
  // list pushes it out.
  AddNamed(history, {"g"});
  EXPECT_EQ(Names(history), (std::vector<std::string>{"g"}));
  EXPECT_EQ(history.UndoCount(), 1);
}

TEST_F(HistoryTest, AddAfterUndoDiscardsTheRedoTail) {
  CActionHistory history;
  AddNamed(history, {"a", "b", "c"});
  // Leaves a done and b, c undone. The next addition goes in right behind a, so b and c can no
  // longer be redone.
  history.Undo(2);
  AddNamed(history, {"d"});
  EXPECT_EQ(Names(history), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(history.UndoCount(), 2);
  EXPECT_EQ(history.RedoCount(), 0);
}

TEST_F(HistoryTest, UndoEverythingThenAddKeepsOnlyTheNewRecord) {
  CActionHistory history;
  AddNamed(history, {"a", "b", "c"});
  EXPECT_TRUE(history.Undo(3));
  EXPECT_EQ(history.UndoCount(), 0);
  EXPECT_EQ(history.RedoCount(), 3);
  AddNamed(history, {"d"});
  EXPECT_EQ(Names(history), (std::vector<std::string>{"d"}));
}

TEST_F(HistoryTest, FailedDoOrKeepFalseLeavesTheHistoryAlone) {
  CActionHistory history;
  AddNamed(history, {"a"});

  bool destroyed = false;
  auto failing = std::make_unique<LoggingAction>("bad", log, &destroyed);
  failing->failDo = true;
  EXPECT_FALSE(history.Add(std::move(failing)));
  EXPECT_TRUE(destroyed);  // not kept, and not leaked

  // With keep false the action runs and Add reports success, but no record stays behind, so it
  // cannot be undone. The log below shows that it did run.
  EXPECT_TRUE(history.Add(Make("unkept"), /*keep=*/false));
  EXPECT_EQ(Names(history), (std::vector<std::string>{"a"}));
  EXPECT_EQ(log, (std::vector<std::string>{"do:a", "do:bad", "do:unkept"}));
}

TEST_F(HistoryTest, AFailingUndoOrRedoStopsWhereTheLastOneSucceeded) {
  CActionHistory history;
  AddNamed(history, {"a"});
  auto b = Make("b");
  // The raw pointer is taken before the move and stays usable because the history owns that same
  // object. It lets the test switch failures on and off later.
  auto* bPtr = b.get();
  ASSERT_TRUE(history.Add(std::move(b)));
  AddNamed(history, {"c"});

  bPtr->failUndo = true;
  // The order is c, then b. c succeeds, b refuses, and the walk ends there without reaching a, so
  // a and b still count as done.
  EXPECT_FALSE(history.Undo(3));
  EXPECT_EQ(history.UndoCount(), 2);  // c undone, b refused

  bPtr->failUndo = false;
  // Undoes b and a, so the failing redo below starts from an empty done list: a succeeds, b
  // refuses, and c is not tried.
  history.Undo(2);
  bPtr->failRedo = true;
  EXPECT_FALSE(history.Redo(3));
  EXPECT_EQ(history.UndoCount(), 1);  // a redone, b refused
}

TEST_F(HistoryTest, ClearDeletesEveryRecord) {
  CActionHistory history;
  bool destroyed = false;
  history.Add(std::make_unique<LoggingAction>("a", log, &destroyed));
  history.Clear();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(history.Count(), 0);
  EXPECT_EQ(history.UndoCount(), 0);
  EXPECT_EQ(history.RedoCount(), 0);
}

// The document's Undo and Redo act on the edit history, ViewLast and ViewNext on the view history.
// Both sets of actions write to one log, so the final check also proves the order in which they
// ran.
TEST_F(HistoryTest, DocumentStepsAndTheirCanRules) {
  CActionDoc doc;
  EXPECT_FALSE(doc.CanUndo() || doc.CanRedo() || doc.CanViewLast() || doc.CanViewNext());
  doc.Undo();  // nothing to do is harmless
  doc.Redo();
  doc.ViewLast();
  doc.ViewNext();
  EXPECT_TRUE(log.empty());

  // Zooming after an undo must not discard the redoable edit.
  doc.EditHistory().Add(Make("Polyline"));
  doc.Undo();
  doc.ViewHistory().Add(Make("Zoom In"));
  EXPECT_TRUE(doc.CanRedo());
  EXPECT_TRUE(doc.CanViewLast());
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.CanViewNext());

  doc.ViewLast();
  doc.Redo();
  EXPECT_TRUE(doc.CanViewNext());
  EXPECT_TRUE(doc.CanUndo());
  EXPECT_EQ(log, (std::vector<std::string>{"do:Polyline", "undo:Polyline", "do:Zoom In",
                                           "undo:Zoom In", "redo:Polyline"}));
}

}  // namespace
}  // namespace kerf::document
