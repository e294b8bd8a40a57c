// The main window on the offscreen platform: start-up with and without a file, zoom and
// View Last, layer tabs, Save As, the close question, a file opened twice, the Window
// list, the dialogs' filters, recent files and the language switch, all through the
// window's own commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "document/cut_doc.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/layer_tabs.h"
#include "model/poly_ele.h"
#include "model/program_folder.h"
#include "shell/app/command_table.h"
#include "shell/app/design_app.h"
#include "shell/app/main_frame.h"
#include "shell/tests/main_window_fixture.h"

namespace kerf::shell {
namespace {

using tests::MainWindowTest;
namespace fs = std::filesystem;

// Starts the application object and drives its main frame by command id, with lambdas in
// `chooseFile` and `askSaveChanges` standing in for the dialogs a person would answer. Those hooks
// have to be set before the command that asks, because the answer is used while RunCommand is
// still running. Results are read back from window titles, the frame count, document flags, the
// recent list and files on disk, while `notifier` collects messages so that a test can demand
// exactly one or none. Restart tests destroy `app` and build another on the same folders, so only
// stored state carries over. The filter test needs no application at all.
TEST_F(MainWindowTest, StartWithoutArgumentsShowsOneEmptyDocumentVelta1) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  ASSERT_EQ(Frame()->Frames().size(), 1u);
  EXPECT_EQ(Title(), "Velta1");
  EXPECT_EQ(Frame()->windowTitle(), "Velta Master - Velta1");
  EXPECT_TRUE(Frame()->Mdi().activeSubWindow()->isMaximized());
  EXPECT_EQ(Active()->Document().Pattern().Count(), 0);
  EXPECT_EQ(Frame()->menuBar()->actions().size(), 9);  // the document menu
  // Numbering goes on from the document made at start-up, so the second untitled one is Velta2
  // although nothing was saved.
  Frame()->RunCommand(CommandId::FileNewDirect);
  EXPECT_EQ(Title(), "Velta2");
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(MainWindowTest, AFileThatCannotBeOpenedShowsItsMessageAndOpensNoWindow) {
  for (const char* name : {"missing.vlw", "design.txt"}) {
    // The notifier belongs to the fixture and outlives the applications, so the first name's
    // message has to be cleared before counting the second's.
    notifier.entries.clear();
    app = std::make_unique<CDesignApp>(notifier);
    // Neither name is written to the work folder, so both opens fail. Start reports this by
    // returning false, and no untitled document takes the place of the missing one.
    EXPECT_FALSE(app->Start({"kerfstudio", QString::fromStdString((work / name).string())}, false));
    EXPECT_TRUE(Frame()->Frames().empty()) << name;
    EXPECT_EQ(notifier.entries.size(), 1u) << name;
  }
}

TEST_F(MainWindowTest, OpenZoomViewLastLayerTabAndSaveAs) {
  const std::string path = WriteDesign("logo.vlw");
  ASSERT_TRUE(app->Start({"kerfstudio", QString::fromStdString(path)}, false));
  // A fixed size before zooming keeps the mapping the same between the fitted view and the one
  // View Last restores.
  Frame()->resize(1280, 720);
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Title(), "logo.vlw");
  EXPECT_EQ(Active()->Document().Pattern().Count(), 2);
  editor::CCutView& view = Active()->View();
  const model::FRect fitted = view.Mapping().Visible();
  // The lines of WriteDesign lie at y = 2 and y = 4, so a fit to the drawing would give a far
  // smaller height. The value shows that opening fits the page.
  EXPECT_NEAR(editor::Height(fitted), 32.7, 1e-3);  // page plus border

  Frame()->RunCommand(CommandId::ZoomIn);
  // One zoom step halves the visible width. The tolerance absorbs float rounding, whereas View
  // Last below has to give back the saved rectangle exactly.
  EXPECT_NEAR(editor::Width(view.Mapping().Visible()), editor::Width(fitted) / 2, 1e-3);
  EXPECT_TRUE(Frame()->Action(CommandId::ViewLast)->isEnabled());
  Frame()->RunCommand(CommandId::ViewLast);
  EXPECT_EQ(view.Mapping().Visible(), fitted);

  // Three quarters of the total width lies in the right half of the strip, on the second of the
  // two tabs. Clicking it shows that layer and hides the other; LayerVisible counts from 0, while
  // WriteDesign numbers its layers 1 and 2.
  QTest::mouseClick(&Active()->LayerTabs(), Qt::LeftButton, {},
                    QPoint(Active()->LayerTabs().TotalWidth() * 3 / 4, 8));
  EXPECT_FALSE(Active()->LayerVisible(0));
  EXPECT_TRUE(Active()->LayerVisible(1));

  // The chosen name has no extension on purpose: the command has to add `.vlw` itself, and the
  // title and the recent entry must use the completed name.
  const QString copy = QString::fromStdString((work / "copy").string());
  Frame()->chooseFile = [&](FileDialogKind kind) {
    EXPECT_EQ(kind, FileDialogKind::Save);
    return copy;
  };
  // Set by hand so that the later check proves the save cleared the flag; a freshly opened
  // document could be unmodified anyway.
  Active()->Document().SetModifiedFlag(true);
  Frame()->RunCommand(CommandId::FileSaveAs);
  EXPECT_TRUE(fs::exists((work / "copy.vlw")));
  EXPECT_EQ(Title(), "copy.vlw");
  EXPECT_FALSE(Active()->Document().IsModified());
  EXPECT_EQ(RecentFiles().front(), copy + ".vlw");
  // Equal sizes show that the copy holds as much as the original, without reading either file
  // back.
  EXPECT_EQ(fs::file_size(work / "copy.vlw"), fs::file_size(path));
}

// Three closes of one window, in an order that matters: Cancel and a failed save must both leave
// it open, or there would be nothing left for the final No to close.
TEST_F(MainWindowTest, AModifiedDocumentAsksAndAFailedSaveKeepsItsWindow) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Active()->Document().SetModifiedFlag(true);
  int asked = 0;
  // The lambda refers to the local `asked`, which is gone by the time TearDown runs. TearDown puts
  // its own hook in place before it destroys the application, so the frame's closing does not
  // reach this one.
  Frame()->askSaveChanges = [&](const QString& title) {
    ++asked;
    EXPECT_EQ(title, "Velta1");
    return int(QMessageBox::Cancel);
  };
  Frame()->RunCommand(CommandId::FileClose);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Frame()->Frames().size(), 1u);

  // Yes, but the save goes nowhere: the window and its changes stay.
  Frame()->askSaveChanges = [](const QString&) { return int(QMessageBox::Yes); };
  // The document has never been saved, so Yes needs a path from the chooser. The folder in that
  // path is never created, which makes the write fail.
  Frame()->chooseFile = [&](FileDialogKind) {
    return QString::fromStdString((work / "no-such-folder" / "x.vlw").string());
  };
  Frame()->RunCommand(CommandId::FileClose);
  // An ASSERT, because the next line reads the active document and needs the window to be there
  // still.
  ASSERT_EQ(Frame()->Frames().size(), 1u);
  EXPECT_TRUE(Active()->Document().IsModified());
  EXPECT_FALSE(notifier.entries.empty());

  Frame()->askSaveChanges = [](const QString&) { return int(QMessageBox::No); };
  Frame()->RunCommand(CommandId::FileClose);
  // Lets events posted by the close run before the frames and the menu bar are examined.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Frame()->Frames().empty());
  EXPECT_EQ(Frame()->menuBar()->actions().size(), 3);  // back to the menu without a document
}

TEST_F(MainWindowTest, ClosingAsksAboutUnsavedChangesOncePerDocument) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  int asked = 0;
  Frame()->askSaveChanges = [&](const QString&) {
    ++asked;
    return int(QMessageBox::No);
  };
  Active()->Document().SetModifiedFlag(true);
  Frame()->RunCommand(CommandId::FileClose);
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Frame()->Frames().empty());

  // Closing the program with two changed documents: one question each.
  asked = 0;
  // The first document is already closed, so these two are the only ones and the expected count is
  // exactly two. They are marked as changed by flag alone, without an edit.
  for (int i = 0; i < 2; ++i) NewDocument(Context(), nullptr)->Document().SetModifiedFlag(true);
  // QWidget::close returns true only when the close event was accepted, so this also shows that
  // answering No does not stop the program from ending.
  EXPECT_TRUE(Frame()->close());
  EXPECT_EQ(asked, 2);
}

TEST_F(MainWindowTest, OpeningAFileThatIsOpenBringsItsWindowForward) {
  const std::string path = WriteDesign("logo.vlw");
  ASSERT_TRUE(app->Start({"kerfstudio", QString::fromStdString(path)}, false));
  // Kept to compare by address later: the same frame has to come back, not a new one that happens
  // to have the same title.
  editor::CActionFrame* logo = Active();
  Active()->Document().SetModifiedFlag(true);  // what a second copy would silently lose
  Frame()->RunCommand(CommandId::FileNewDirect);
  // The untitled document must be in front here. Otherwise the later check on the active frame
  // would pass without any window having been brought forward.
  ASSERT_NE(Active(), logo);

  // Another spelling of the same file.
  fs::create_directories(work / "sub");
  // The path goes into `sub` and out again, so comparing strings would miss the match. `sub` has
  // to exist, since the file system resolves `..` through a real folder.
  Frame()->chooseFile = [&](FileDialogKind) {
    return QString::fromStdString((work / "sub" / ".." / "logo.vlw").string());
  };
  Frame()->RunCommand(CommandId::FileOpen);
  EXPECT_EQ(Frame()->Frames().size(), 2u);
  EXPECT_EQ(Active(), logo);
  // A reload from disk would have cleared the flag, so this shows that the open document was left
  // untouched.
  EXPECT_TRUE(logo->Document().IsModified());
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(MainWindowTest, WindowMenuListsTheOpenDocumentsAndActivatesOne) {
  const std::string path = WriteDesign("logo.vlw");
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  ASSERT_NE(OpenDocument(Context(), QString::fromStdString(path)), nullptr);
  QMenu* window = Frame()->WindowMenu();
  ASSERT_NE(window, nullptr);
  // Raises by hand the signal Qt sends before a menu opens, so that the list is brought up to date
  // without showing the menu, which would wait for a person.
  window->aboutToShow();
  // Finds an entry by the end of its text, because something precedes the title. The leading space
  // makes the whole title match, so looking for `Velta1` would not accept a longer name ending in
  // the same letters.
  auto item = [&](const QString& title) -> QAction* {
    for (QAction* action : window->actions())
      if (action->text().endsWith(QLatin1Char(' ') + title)) return action;
    return nullptr;
  };
  QAction* velta = item("Velta1");
  QAction* logo = item("logo.vlw");
  ASSERT_NE(velta, nullptr);
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->isChecked());
  EXPECT_FALSE(velta->isChecked());

  velta->trigger();
  EXPECT_EQ(Title(), "Velta1");
  // Activating a window does not have to change the list at once, so the signal is raised again.
  // The entries are then looked up anew, as the earlier pointers may belong to replaced actions.
  window->aboutToShow();
  EXPECT_TRUE(item("Velta1")->isChecked());
  EXPECT_FALSE(item("logo.vlw")->isChecked());
}

TEST(FileDialogFilters, ExtensionsMatchInAnyCase) {
  // The desktop's dialogs compare patterns case-sensitively, as fnmatch does.
  auto shown = [](const QString& filter, const QString& name) {
    // A filter's name can hold a pattern of its own, as the last check here expects, so the final
    // parenthesis opens the patterns that count. For `Velta Master Files(*.vlw)` it is at index
    // 18; the text from 19 is `*.vlw)`, and chopping one character leaves `*.vlw`.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const QString patterns = filter.mid(open + 1).chopped(1);
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // With case-sensitive matching, a lone `*.dxf` does not match `SIGN.DXF`. The filters
      // therefore have to carry the case variants in their own patterns.
      if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch())
        return true;
    }
    return false;
  };
  const QStringList open = FileDialogFilters(FileDialogKind::Open);
  // The checks below index entries 0 to 6, so a shorter list has to end the test here.
  ASSERT_EQ(open.size(), 7);
  for (const char* name : {"SIGN.DXF", "LOGO.PLT", "A.VLW", "b.vlw", "Mixed.Dxf", "Art.Svg",
                           "Menu.PDF", "logo.Ai", "label.eps", "job.PS"})
    EXPECT_TRUE(shown(open[0], QLatin1String(name))) << name;
  EXPECT_FALSE(shown(open[0], QStringLiteral("notes.txt")));
  // The combined first filter takes several formats, but the single ones must stay narrow:
  // drawings of another format do not show under the program's own.
  EXPECT_FALSE(shown(open[1], QStringLiteral("SIGN.DXF")));
  EXPECT_TRUE(shown(open[2], QStringLiteral("SIGN.DXF")));
  EXPECT_TRUE(shown(open[3], QStringLiteral("LOGO.PLT")));
  EXPECT_TRUE(shown(open[4], QStringLiteral("LOGO.SVG")));
  EXPECT_TRUE(shown(open[5], QStringLiteral("Logo.AI")));
  EXPECT_TRUE(shown(open[6], QStringLiteral("LABEL.EPS")));
  // Compared with the Open entries themselves, so the wording and patterns of a format cannot
  // drift apart between the dialogs.
  EXPECT_EQ(FileDialogFilters(FileDialogKind::Import), (QStringList{open[4], open[5], open[6]}));
  EXPECT_EQ(FileDialogFilters(FileDialogKind::Export), QStringList{open[4]});
  for (FileDialogKind kind : {FileDialogKind::Sample, FileDialogKind::Save})
    EXPECT_TRUE(shown(FileDialogFilters(kind).front(), QStringLiteral("A.VLW")));
  const QStringList sample = FileDialogFilters(FileDialogKind::Sample);
  ASSERT_EQ(sample.size(), 7);
  EXPECT_TRUE(shown(sample[1], QStringLiteral("logo.dxf"))) << "the shipped DXF sample";
  // The names users know stay in front of the patterns.
  EXPECT_TRUE(open[1].startsWith(QStringLiteral("Velta Master Files(*.vlw)")));
}

// A text file named like a drawing: one message, and neither a window nor a recent entry
// that would push real files off the list.
TEST_F(MainWindowTest, AFailedOpenLeavesNoWindowAndNoRecentEntry) {
  const std::string real = WriteDesign("real.vlw");
  const fs::path junk = work / "junk.dxf";
  std::ofstream(junk) << "this is a shopping list, not a drawing\n";
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  ASSERT_NE(OpenDocument(Context(), QString::fromStdString(real)), nullptr);
  // Taken after a successful open, so the list holds a real entry that a failed open could
  // displace.
  const QStringList before = RecentFiles();
  const std::size_t windows = Frame()->Frames().size();
  Frame()->chooseFile = [&](FileDialogKind) { return QString::fromStdString(junk.string()); };
  Frame()->RunCommand(CommandId::FileOpen);
  EXPECT_EQ(Frame()->Frames().size(), windows);
  EXPECT_EQ(RecentFiles(), before);
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("DXF file error"), std::string::npos)
      << notifier.entries[0].text;
}

// The newest entry's file vanishes after it was listed. Choosing it must take out that entry
// alone: from second, first the list becomes just first.
TEST_F(MainWindowTest, AMissingRecentFileIsReportedAndRemoved) {
  const std::string first = WriteDesign("first.vlw");
  const std::string second = WriteDesign("second.vlw");
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  ASSERT_NE(OpenDocument(Context(), QString::fromStdString(first)), nullptr);
  ASSERT_NE(OpenDocument(Context(), QString::fromStdString(second)), nullptr);
  // SetUp removes the user and configuration folders, so entries of earlier tests do not count
  // here.
  ASSERT_EQ(RecentFiles().size(), 2);
  fs::remove(second);
  Frame()->RunCommand(CommandId::RecentFile);  // the newest is first
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("not exist or be removed"), std::string::npos);
  EXPECT_EQ(RecentFiles(), QStringList{QString::fromStdString(first)});
}

TEST_F(MainWindowTest, SwitchingLanguageRetranslatesMenusAndIsStored) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  QMenu* languages = Frame()->LanguageMenu();
  ASSERT_NE(languages, nullptr);
  ASSERT_GE(languages->actions().size(), 2);
  const QString englishUndo = Frame()->Action(CommandId::Undo)->text();
  EXPECT_TRUE(englishUndo.startsWith("&Undo")) << englishUndo.toStdString();

  QAction* other = nullptr;
  // There is no break, so the last entry without `English` in its text is taken. The test thus
  // depends on no particular language, only on there being a second one.
  for (QAction* item : languages->actions())
    if (!item->text().contains("English", Qt::CaseInsensitive)) other = item;
  ASSERT_NE(other, nullptr);
  other->trigger();
  EXPECT_NE(Frame()->Action(CommandId::Undo)->text(), englishUndo);
  EXPECT_NE(app->Attribute().LanguageFileName(), "English.ini");
  // Raises the first menu's opening signal so that the check marks are brought up to date before
  // one is read.
  Frame()->menuBar()->actions().front()->menu()->aboutToShow();
  EXPECT_TRUE(other->isChecked());

  // The choice is in the attribute defaults file: a new start finds it.
  const std::string chosen = app->Attribute().LanguageFileName();
  // The old application is destroyed before the next is built, so both never exist together.
  // `languages` and `other` belonged to its frame and must not be used from here on.
  app.reset();
  app = std::make_unique<CDesignApp>(notifier);
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  EXPECT_EQ(app->Attribute().LanguageFileName(), chosen);
  EXPECT_NE(Frame()->Action(CommandId::Undo)->text(), englishUndo);
}

TEST_F(MainWindowTest, DroppedFilesOpenMaximisedAndFitted) {
  const std::string path = WriteDesign("dropped.vlw");
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Frame()->resize(1280, 720);
  EXPECT_TRUE(Frame()->acceptDrops());
  // One local file and one web address: only the first becomes a window, so Velta1 and the dropped
  // design make two.
  OpenDropped(Context(), {QUrl::fromLocalFile(QString::fromStdString(path)),
                          QUrl(QStringLiteral("https://example.invalid/remote.vlw"))});
  ASSERT_EQ(Frame()->Frames().size(), 2u);
  EXPECT_EQ(Title(), "dropped.vlw");
  EXPECT_TRUE(Frame()->Mdi().activeSubWindow()->isMaximized());
  EXPECT_NEAR(editor::Height(Active()->View().Mapping().Visible()), 32.7, 1e-3);
}

TEST_F(MainWindowTest, TheAttributeBarStaysHiddenAcrossARestart) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Frame()->show();
  // Read, not assumed, so that the test holds with either default. isHidden tells whether the dock
  // itself was hidden, independently of whether its parent is on screen.
  const bool shown = !Frame()->AttributeDock().isHidden();
  Frame()->RunCommand(CommandId::AttributeBar);
  EXPECT_NE(!Frame()->AttributeDock().isHidden(), shown);
  // A bar that began shown is hidden by the one toggle above; one that began hidden is now shown
  // and needs a second.
  if (!shown) Frame()->RunCommand(CommandId::AttributeBar);  // end hidden
  ASSERT_TRUE(Frame()->AttributeDock().isHidden());
  EXPECT_FALSE(Frame()->Action(CommandId::AttributeBar)->isChecked());

  app.reset();
  app = std::make_unique<CDesignApp>(notifier);
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Frame()->show();
  EXPECT_TRUE(Frame()->AttributeDock().isHidden());
  // The restored state must still be a working toggle: one command brings the bar back.
  Frame()->RunCommand(CommandId::AttributeBar);
  EXPECT_FALSE(Frame()->AttributeDock().isHidden());
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(MainWindowTest, StatusBarShowsThePositionUnderTheCursor) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Frame()->resize(1280, 720);
  Frame()->show();
  editor::CCutView& view = Active()->View();
  QTest::mouseMove(&view, QPoint(100, 80));
  // The expected text comes from the view's own mapping of the same pixel, so the test does not
  // depend on the zoom or on the page's place in the window.
  const model::FPoint world = view.Mapping().DeviceToWorld(QPointF(100, 80));
  EXPECT_EQ(Frame()->PositionText(1), QString::asprintf("%.4f", double(world.x)));
  EXPECT_EQ(Frame()->PositionText(2), QString::asprintf("%.4f", double(world.y)));
}

}  // namespace
}  // namespace kerf::shell
