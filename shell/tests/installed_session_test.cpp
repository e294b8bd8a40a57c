// A new user's first two sessions with an installed copy. ctest runs this program from the
// bin/ folder of a read-only installation prefix (see install-fixture.sh), without
// KERFSTUDIO_HOME, so it finds its data as the installed kerfstudio does. The first session
// chooses a language, the grid, a paper and the attribute bar through the window's own
// commands and dialogs; the second one must find every choice again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "editor/child_frame.h"
#include "editor/doc_setting_dialog.h"
#include "editor/grid_setting_dialog.h"
#include "model/notifier.h"
#include "model/poly_ele.h"
#include "model/program_folder.h"
#include "shell/app/command_table.h"
#include "shell/app/design_app.h"
#include "shell/app/file_commands.h"
#include "shell/app/main_frame.h"
#include "testing/test_files.h"

namespace kerf::shell {
namespace {

namespace fs = std::filesystem;

// Resolves the link to the running binary, so the result depends neither on the working directory
// nor on how the program was invoked. read_symlink throws if the link cannot be read.
fs::path ExecutableFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

// Runs `fill` on the dialog that the next command opens, then presses its OK button.
template <typename Dialog>
void AnswerNextDialog(std::function<void(Dialog&)> fill) {
  // Must be queued before the command runs, because a modal dialog blocks the caller until it
  // closes. The zero timer fires once events are processed, which is then inside the dialog's own
  // event loop. `fill` is captured by copy since this function has returned by that time.
  QTimer::singleShot(0, [fill] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* typed = dynamic_cast<Dialog*>(dialog);
    if (!typed) {
      ADD_FAILURE() << "the expected dialog did not open";
      // Closing a dialog of the wrong type lets the blocked command return, so the test fails
      // instead of hanging.
      if (dialog) dialog->reject();
      return;
    }
    fill(*typed);
    auto* buttons = typed->template findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
}

class InstalledSessionTest : public ::testing::Test {
 protected:
  // An assertion that fails here leaves before_ empty, which tells TearDown that there is no
  // listing to compare with.
  void SetUp() override {
    prefix_ = ExecutableFolder().parent_path();
    ASSERT_TRUE(fs::is_directory(prefix_ / "share" / "kerfstudio"))
        << "run from the bin/ folder of an installed copy";
    ASSERT_EQ(std::getenv("KERFSTUDIO_HOME"), nullptr);
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    userFolder_ = fs::path(config) / "kerfstudio";
    // Checked before the removal below, so that the folder deleted is the one the program really
    // uses.
    ASSERT_EQ(UserFolder(), userFolder_.string());
    fs::remove_all(userFolder_);  // a new user
    before_ = kerf::testing::FolderListing(prefix_);
  }
  void TearDown() override {
    // The app closes before the listings are compared, so that anything it writes while shutting
    // down is covered too.
    CloseApp();
    if (!before_.empty()) {
      EXPECT_EQ(kerf::testing::FolderListing(prefix_), before_)
          << "the installation was written to";
    }
  }
  // The reference returned is valid only until CloseApp destroys the app.
  CMainFrame& StartApp() {
    app_ = std::make_unique<CDesignApp>(notifier_);
    EXPECT_TRUE(app_->Start({"kerfstudio"}, false));
    app_->MainFrame()->show();
    return *app_->MainFrame();
  }
  // May be called repeatedly: the tests call it between sessions and TearDown calls it again, when
  // app_ may be null. Answering No keeps a question about unsaved changes from waiting for a user.
  void CloseApp() {
    if (app_ && app_->MainFrame()) {
      app_->MainFrame()->askSaveChanges = [](const QString&) { return int(QMessageBox::No); };
    }
    app_.reset();
  }

  fs::path prefix_;
  fs::path userFolder_;
  std::map<std::string, std::string> before_;
  // Shared by both sessions of a test, so a final check that it is empty covers the first one as
  // well. Declared before app_, it is destroyed after the app built with it.
  RecordingNotifier notifier_;
  std::unique_ptr<CDesignApp> app_;
};

TEST_F(InstalledSessionTest, ANewUsersSettingsAreSavedAndFoundAfterARestart) {
  EXPECT_EQ(DataFolder(), (prefix_ / "share" / "kerfstudio").string());

  CMainFrame& first = StartApp();
  // Kept as a copy of the text, because the action is gone once the first session closes.
  const QString englishUndo = first.Action(CommandId::Undo)->text();
  QAction* chinese = nullptr;
  // With several languages besides English, the last one in the menu is taken.
  for (QAction* item : first.LanguageMenu()->actions()) {
    if (!item->text().contains("English", Qt::CaseInsensitive)) chinese = item;
  }
  ASSERT_NE(chinese, nullptr) << "no second language among the installed ones";
  chinese->trigger();
  const std::string language = app_->Attribute().LanguageFileName();

  AnswerNextDialog<editor::GridSettingDialog>([](editor::GridSettingDialog& dialog) {
    dialog.lineType->setChecked(true);
    dialog.viewGrid->setChecked(true);
    dialog.snapGrid->setChecked(true);
    // The stored spacing is a tenth of the number typed: 7 and 9 are expected back as 0.7 and 0.9.
    dialog.horzEdit->setText("7");
    dialog.vertEdit->setText("9");
  });
  first.RunCommand(CommandId::GridSetting);
  AnswerNextDialog<editor::DocSettingDialog>([](editor::DocSettingDialog& dialog) {
    // findText gives -1 for a paper that is not listed, which would clear the selection; the paper
    // name checked in the second session would then not match.
    dialog.nameBox->setCurrentIndex(dialog.nameBox->findText("A3Roll"));
    dialog.landscape->setChecked(true);
    dialog.upEdit->setText("6");
  });
  first.RunCommand(CommandId::DocSetting);
  // The bar has to start hidden, otherwise finding it shown after the restart would prove nothing.
  ASSERT_TRUE(first.AttributeDock().isHidden());
  first.RunCommand(CommandId::AttributeBar);
  EXPECT_FALSE(first.AttributeDock().isHidden());
  CloseApp();

  // Looked for only after the app is closed, so files written as late as shutdown count.
  for (const char* file : {"attribute.esf", "docset.esf"}) {
    EXPECT_TRUE(fs::is_regular_file(userFolder_ / "Config" / file)) << file;
  }

  CMainFrame& second = StartApp();
  const document::CAttribute& attribute = app_->Attribute();
  EXPECT_EQ(attribute.LanguageFileName(), language);
  // The stored file name alone would not show that the menus were translated; the changed Undo
  // text does.
  EXPECT_NE(second.Action(CommandId::Undo)->text(), englishUndo);
  EXPECT_EQ(attribute.gridType, 1);
  EXPECT_EQ(attribute.viewGrid, 1);
  EXPECT_EQ(attribute.snapGrid, 1);
  EXPECT_FLOAT_EQ(attribute.gridX, 0.7f);
  EXPECT_FLOAT_EQ(attribute.gridY, 0.9f);
  EXPECT_FALSE(second.AttributeDock().isHidden());
  // File New takes the stored paper without asking.
  second.RunCommand(CommandId::FileNewDirect);
  ASSERT_NE(second.ActiveFrame(), nullptr);
  const document::PageBlock& page = second.ActiveFrame()->Document().Page();
  EXPECT_EQ(page.PaperName(), "A3Roll");
  EXPECT_FALSE(page.IsPortrait());
  // Unlike the grid spacing, this number comes back as it was typed.
  EXPECT_EQ(page.top, 6);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(notifier_.entries.empty()) << notifier_.entries.front().text;
}

// A design drawn and saved into an empty home is on the recent-file list of the next
// session and opens there with what was drawn.
TEST_F(InstalledSessionTest, ADocumentSavedInOneSessionOpensInTheNext) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  // Deletes everything under HOME, so the test needs a throwaway one. It happens before the app
  // starts, as the configuration folder may lie inside it.
  fs::remove_all(home);
  fs::create_directories(home);
  const QString path = QString::fromStdString((fs::path(home) / "sign.vlw").string());

  CMainFrame& first = StartApp();
  ASSERT_NE(first.ActiveFrame(), nullptr);
  document::CCutDoc& doc = first.ActiveFrame()->Document();
  auto line = std::make_unique<model::CPolyEle>();
  line->points = {{2, 3}, {12, 3}};
  // Ownership of the line passes to the action and then to the history, leaving `line` null.
  doc.EditHistory().Add(std::make_unique<document::CAddAction>(doc, "Line", std::move(line)));
  // Stands in for the file dialog and returns the same path for every kind of request.
  first.chooseFile = [path](FileDialogKind) { return path; };
  ASSERT_TRUE(SaveDocument(first.Context(), *first.ActiveFrame(), true));
  CloseApp();
  ASSERT_TRUE(fs::is_regular_file(path.toStdString()));

  CMainFrame& second = StartApp();
  // An empty list stops the test here, since front() must not be called on one.
  ASSERT_FALSE(RecentFiles().isEmpty());
  EXPECT_EQ(RecentFiles().front(), path);
  editor::CActionFrame* opened = OpenDocument(second.Context(), path);
  ASSERT_NE(opened, nullptr);
  // Exactly one element: the line was saved once and nothing else came with it.
  EXPECT_EQ(opened->Document().Pattern().Count(), 1);
  EXPECT_TRUE(notifier_.entries.empty()) << notifier_.entries.front().text;
}

}  // namespace
}  // namespace kerf::shell
