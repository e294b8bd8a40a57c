// The command table: its rows are sound (distinct ids and toolbar slots), the window's
// menus, toolbars and keys come from rows and from nowhere else, and every row is enabled
// by what it needs: nothing, a document, or a selection in the active document.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <set>

#include "document/action.h"
#include "document/cut_doc.h"
#include "document/edit_batch.h"
#include "document/testing/fixture_access.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "model/poly_ele.h"
#include "shell/app/command_table.h"
#include "shell/tests/main_window_fixture.h"

namespace kerf::shell {
namespace {

using tests::MainWindowTest;

// Each insert into a set reports through `.second` whether the value was new, so a repeated id or
// slot fails at the second row that uses it, with that row's id in the message.
TEST(CommandTable, IdsAndSlotsAreDistinctAndEveryButtonHasAPicture) {
  std::set<int> ids;
  std::set<std::pair<Toolbar, int>> buttonSlots;
  // Starts with the top-level slot ContextImageSlot already taken, so a row that claims it outside
  // the image submenu counts as a duplicate. The same number inside the submenu is a different
  // pair and stays allowed.
  std::set<std::pair<bool, int>> contextSlots = {{false, ContextImageSlot}};
  for (const CommandRow& row : CommandTable()) {
    const int id = static_cast<int>(row.id);
    EXPECT_TRUE(ids.insert(id).second) << "two rows for " << id;
    // Compared by address: the lookup must return this very row of the table, not a copy or
    // another row with the same id.
    EXPECT_EQ(FindCommand(id), &row);
    if (row.toolbar.bar != Toolbar::None) {
      // The bar is part of the key, so slot 3 may be used once on the common bar and once on the
      // draw bar.
      EXPECT_TRUE(buttonSlots.insert({row.toolbar.bar, row.toolbar.slot}).second) << id;
      EXPECT_NE(row.icon, ToolbarPicture::None) << id;
    }
    // Slot 0 means that the row is not in the context menu, so rows may share it.
    if (row.context.slot != 0) {
      EXPECT_TRUE(contextSlots.insert({row.context.inImageSubmenu, row.context.slot}).second) << id;
    }
    if (row.menu.popup != Popup::None) {
      EXPECT_STRNE(row.text, "") << id;
    }
    // A check mark without a handler could never change.
    if (row.checked) {
      EXPECT_NE(row.handler, nullptr) << id;
    }
  }
  // Id 0 must stay free. An action without data reads as 0 through toInt(), and the null result
  // here is what lets the menu and toolbar tests notice such an action.
  EXPECT_EQ(FindCommand(0), nullptr);
}

// Every action of a menu, its submenus included; the lists the window keeps itself
// (recent files, open documents, languages) are left out.
void CollectMenuItems(const QMenu& menu, const CMainFrame& frame, std::vector<QAction*>& out) {
  // Recognised by address, at whatever depth the recursion meets it; nothing below it is
  // collected.
  if (&menu == frame.LanguageMenu()) return;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    // An action that opens a submenu is replaced by the submenu's contents and is not collected
    // itself, so the result holds only items that can be compared with rows.
    if (action->menu()) {
      CollectMenuItems(*action->menu(), frame, out);
      continue;
    }
    const int id = action->data().toInt();
    const int recent = static_cast<int>(CommandId::RecentFile);
    // Skips the ids after RecentFile up to RecentFile + RecentFileCount - 1. The item with the id
    // RecentFile itself is kept and has to match a row like the others.
    if (id > recent && id < recent + RecentFileCount) continue;
    // Tested with isValid() because a missing id and a stored 0 both give 0 from toInt().
    if (&menu == frame.WindowMenu() && !action->data().isValid()) continue;
    out.push_back(action);
  }
}

// Gathers the items afresh on each call, so the caller sees the menus as they are at that moment,
// with or without an open document.
std::vector<QAction*> MenuBarItems(const CMainFrame& frame) {
  std::vector<QAction*> items;
  for (QAction* popup : frame.menuBar()->actions())
    if (popup->menu()) CollectMenuItems(*popup->menu(), frame, items);
  return items;
}

// Works out from the table how many menu items to expect, then walks the real menus twice: with
// the document from the start, and again after it is closed.
TEST_F(MainWindowTest, MenusToolbarsAndKeysComeFromTheRows) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  std::size_t inDocumentMenu = 0, inMainMenu = 0;
  for (const CommandRow& row : CommandTable()) {
    if (row.menu.popup == Popup::None) continue;
    ++inDocumentMenu;
    // The rows shown without a document are a subset of the menu rows, so such a row is counted in
    // both totals.
    if (row.menu.withoutDocument) ++inMainMenu;
  }
  // Checks both directions: the count shows that no row is left out, and the lookup shows that no
  // item exists without a row. The ASSERT inside leaves only this lambda; the test itself goes on.
  auto checkMenu = [&](std::size_t expected, bool withDocument) {
    const std::vector<QAction*> items = MenuBarItems(*Frame());
    EXPECT_EQ(items.size(), expected);
    for (QAction* item : items) {
      const CommandRow* row = FindCommand(item->data().toInt());
      ASSERT_NE(row, nullptr) << item->text().toStdString();
      EXPECT_NE(row->menu.popup, Popup::None) << item->text().toStdString();
      // With a document open the flag does not matter; without one, each item found must carry it.
      EXPECT_TRUE(withDocument || row->menu.withoutDocument) << item->text().toStdString();
    }
  };
  checkMenu(inDocumentMenu, true);

  for (const char* name : {"Common Tool", "Draw Tool"}) {
    const auto* bar = Frame()->findChild<QToolBar*>(QLatin1String(name));
    ASSERT_NE(bar, nullptr) << name;
    const Toolbar which = bar->objectName() == "Common Tool" ? Toolbar::Common : Toolbar::Draw;
    // Slots must rise strictly from above 0: 1, 2, 4 passes, while 2, 2 or a slot of 0 fails.
    int lastSlot = 0;
    std::size_t buttons = 0;
    for (QAction* action : bar->actions()) {
      if (action->isSeparator()) continue;
      const CommandRow* row = FindCommand(action->data().toInt());
      ASSERT_NE(row, nullptr) << name;
      EXPECT_EQ(row->toolbar.bar, which) << name;
      EXPECT_GT(row->toolbar.slot, lastSlot) << name;  // in slot order
      EXPECT_FALSE(action->icon().isNull()) << name;
      lastSlot = row->toolbar.slot;
      ++buttons;
    }
    // Together with the strict slot order this shows that each row of the bar has exactly one
    // button.
    EXPECT_EQ(buttons, static_cast<std::size_t>(std::count_if(
                           CommandTable().begin(), CommandTable().end(),
                           [which](const CommandRow& row) { return row.toolbar.bar == which; })));
  }
  // The common bar's separators stand where its slots leave gaps: four of them.
  const QList<QAction*> common =
      Frame()->findChild<QToolBar*>(QStringLiteral("Common Tool"))->actions();
  EXPECT_EQ(
      std::count_if(common.begin(), common.end(), [](QAction* a) { return a->isSeparator(); }), 4);

  // Covers the keys of the window's own actions. A shortcut on an action that has no row fails
  // here and is named by its key text.
  for (QAction* action : Frame()->actions()) {
    if (action->shortcuts().isEmpty()) continue;
    const CommandRow* row = FindCommand(action->data().toInt());
    ASSERT_NE(row, nullptr) << action->shortcut().toString().toStdString();
    EXPECT_STRNE(row->keys, "");
  }
  EXPECT_EQ(Frame()->Action(CommandId::Undo)->shortcuts().size(), 2);  // Ctrl+Z, Alt+Backspace
  EXPECT_EQ(Frame()->Action(CommandId::FileNewDirect)->shortcut(), QKeySequence("Ctrl+N"));

  // With the modified flag cleared there is no unsaved change for the close to ask about. The
  // events are then processed before the list of frames is checked.
  Active()->Document().SetModifiedFlag(false);
  Frame()->RunCommand(CommandId::FileClose);
  QCoreApplication::processEvents();
  ASSERT_TRUE(Frame()->Frames().empty());
  checkMenu(inMainMenu, false);
}

// A record that changes nothing, to give the edit history something to undo.
class NoChange : public document::CAction {
 public:
  NoChange() : CAction("Modify") {}
  bool Do() override { return true; }
  bool Undo() override { return true; }
};

// The states build on each other: the document is closed first, then a new one is opened, then an
// element is added and selected. Moving a step would make a later check run in the wrong state.
TEST_F(MainWindowTest, EveryRowIsEnabledByWhatItNeeds) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Active()->Document().SetModifiedFlag(false);
  Frame()->RunCommand(CommandId::FileClose);
  QCoreApplication::processEvents();
  ASSERT_EQ(Active(), nullptr);

  // The three states: no document, a document, a document with a selected element.
  struct State {
    // The name only labels failures. In the states used here a selection comes with a document, so
    // `selection` alone is enough to meet Needs::Selection.
    const char* name;
    bool document;
    bool selection;
  };
  auto check = [&](const State& state) {
    Frame()->UpdateCommandStates();
    for (const CommandRow& row : CommandTable()) {
      // With a document but no selection, for example, rows that need nothing or a document are
      // met and rows that need a selection are not.
      const bool met = row.needs == Needs::Nothing ||
                       (row.needs == Needs::Document && state.document) ||
                       (row.needs == Needs::Selection && state.selection);
      const bool enabled = Frame()->Action(row.id)->isEnabled();
      const int id = static_cast<int>(row.id);
      // A row whose needs are not met, or that has no handler, must be disabled. A row that is met
      // but has its own `enabled` rule may be either, so nothing is asserted for it here.
      if (!met || !row.handler) {
        EXPECT_FALSE(enabled) << id << " " << state.name;
      } else if (!row.enabled) {
        EXPECT_TRUE(enabled) << id << " " << state.name;
      }
    }
  };
  check({"no document", false, false});
  Frame()->RunCommand(CommandId::FileNewDirect);
  check({"a document", true, false});
  auto poly = std::make_unique<model::CPolyEle>();
  poly->points = {{1, 1}, {5, 5}};
  // Added straight to the pattern and not through the edit route, so no undo step is recorded. The
  // later check that Undo is still disabled depends on this.
  const int id =
      kerf::document::FixturePattern(Active()->Document()).AddElement(std::move(poly))->id;
  Active()->Document().Selection().Add(id);
  check({"a selection", true, true});

  // What each kind of command waits for, as users expect it.
  const struct {
    CommandId id;
    Needs needs;
  } kinds[] = {
      {CommandId::FileOpen, Needs::Nothing},    {CommandId::Sample, Needs::Nothing},
      {CommandId::About, Needs::Nothing},       {CommandId::FileSave, Needs::Document},
      {CommandId::Print, Needs::Document},      {CommandId::ZoomIn, Needs::Document},
      {CommandId::EditPaste, Needs::Document},  {CommandId::DrawLine, Needs::Document},
      {CommandId::Plot, Needs::Document},       {CommandId::Delete, Needs::Selection},
      {CommandId::EditCut, Needs::Selection},   {CommandId::EditCopy, Needs::Selection},
      {CommandId::Group, Needs::Selection},     {CommandId::Ungroup, Needs::Selection},
      {CommandId::Scale, Needs::Selection},     {CommandId::FlipHorizontal, Needs::Selection},
      {CommandId::Rotate270, Needs::Selection}, {CommandId::SplitText, Needs::Selection},
  };
  // The lookup is dereferenced unchecked, so each id listed above must have a row in the table.
  for (const auto& kind : kinds)
    EXPECT_EQ(FindCommand(static_cast<int>(kind.id))->needs, kind.needs)
        << static_cast<int>(kind.id);

  // The history commands also wait for something to undo or redo.
  EXPECT_FALSE(Frame()->Action(CommandId::Undo)->isEnabled());
  Active()->Document().EditHistory().Add(std::make_unique<NoChange>());
  Frame()->UpdateCommandStates();
  EXPECT_TRUE(Frame()->Action(CommandId::Undo)->isEnabled());
  EXPECT_FALSE(Frame()->Action(CommandId::Redo)->isEnabled());
  // Moves the one record from the undo side to the redo side. No UpdateCommandStates() follows, so
  // RunCommand itself must leave the states current.
  Frame()->RunCommand(CommandId::Undo);
  EXPECT_FALSE(Frame()->Action(CommandId::Undo)->isEnabled());
  EXPECT_TRUE(Frame()->Action(CommandId::Redo)->isEnabled());
  // A disabled command does nothing, however it is reached.
  Frame()->RunCommand(CommandId::Undo);
  // The undo side is empty now, so the second Undo must leave the single redo record where it is.
  EXPECT_EQ(Active()->Document().EditHistory().RedoCount(), 1);
}

// No command runs here and no input arrives: the states follow the document's own
// notifications, once the event loop is free.
TEST_F(MainWindowTest, StatesFollowTheDocumentItsHistoriesAndItsSelection) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  document::CCutDoc& doc = Active()->Document();
  QCoreApplication::processEvents();
  // Lets the event loop run and then reads the state, without calling UpdateCommandStates(): a
  // change the document failed to announce would show as an old state.
  auto enabled = [this](CommandId id) {
    QCoreApplication::processEvents();
    return Frame()->Action(id)->isEnabled();
  };
  ASSERT_FALSE(enabled(CommandId::Undo));
  ASSERT_FALSE(enabled(CommandId::Delete));

  document::EditBatch batch = doc.Edit();
  auto line = std::make_unique<model::CPolyEle>();
  line->points = {{1, 1}, {5, 5}};
  batch.Add(std::move(line));
  ASSERT_TRUE(batch.Push("Line"));
  EXPECT_TRUE(enabled(CommandId::Undo)) << "an edit";
  // The document started empty, so the new line is the element at index 0.
  doc.Selection().Add(doc.Pattern().GetAt(0)->id);
  EXPECT_TRUE(enabled(CommandId::Delete)) << "a selection";
  // Emptied before the undo, so that Delete goes off because of the selection and not because the
  // selected line disappears.
  doc.Selection().Clear();
  EXPECT_FALSE(enabled(CommandId::Delete)) << "the selection emptied";
  doc.Undo();
  EXPECT_FALSE(enabled(CommandId::Undo)) << "the edit history went back";
  EXPECT_TRUE(enabled(CommandId::Redo));
  // Zooming goes to the view history, which is separate from the edit history used above.
  Active()->View().ZoomIn();
  EXPECT_TRUE(enabled(CommandId::ViewLast)) << "the view history";
}

// The grid may start on or off, so its first state is read from the settings and only the change
// is tested. The toolbar and the status bar must start shown.
TEST_F(MainWindowTest, CheckMarksFollowTheirRules) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  const bool grid = app->Attribute().viewGrid != 0;
  EXPECT_EQ(Frame()->Action(CommandId::ViewGrid)->isChecked(), grid);
  Frame()->RunCommand(CommandId::ViewGrid);
  EXPECT_EQ(Frame()->Action(CommandId::ViewGrid)->isChecked(), !grid);
  EXPECT_TRUE(Frame()->Action(CommandId::Toolbar)->isChecked());
  Frame()->RunCommand(CommandId::Toolbar);
  EXPECT_FALSE(Frame()->Action(CommandId::Toolbar)->isChecked());
  EXPECT_TRUE(Frame()->Action(CommandId::StatusBar)->isChecked());
  Frame()->RunCommand(CommandId::StatusBar);
  EXPECT_FALSE(Frame()->Action(CommandId::StatusBar)->isChecked());
}

}  // namespace
}  // namespace kerf::shell
