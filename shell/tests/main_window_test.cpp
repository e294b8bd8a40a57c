// The main window on the offscreen platform: start-up with and without a file, zoom and
// View Last, layer tabs, Save As, the close question, recent files and the language
// switch, all through the window's own commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "document/cut_doc.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/layer_tabs.h"
#include "model/poly_ele.h"
#include "model/program_folder.h"
#include "shell/app/commands.h"
#include "shell/app/design_app.h"
#include "shell/app/main_frame.h"

namespace kerf::shell {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // KERFSTUDIO_HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into the test folder.
    fs::remove_all(UserFolder());
    fs::create_directories(UserPath("/Config"));
    fs::remove_all(fs::path(std::getenv("XDG_CONFIG_HOME")));
    work = fs::path(UserFolder()) / "work";
    fs::create_directories(work);
    app = std::make_unique<CDesignApp>(notifier);
  }
  void TearDown() override {
    if (Frame()) Frame()->askSaveChanges = [](const QString&) { return int(QMessageBox::No); };
    app.reset();
  }
  CMainFrame* Frame() { return app ? app->MainFrame() : nullptr; }
  editor::CActionFrame* Active() { return Frame()->ActiveFrame(); }

  // A small design with one line on each layer, written through the document's own save.
  std::string WriteDesign(const char* name) {
    document::CCutDoc doc(notifier);
    for (int layer : {1, 2}) {
      auto poly = std::make_unique<model::CPolyEle>();
      poly->points = {{2, 2.0f * layer}, {10, 2.0f * layer}};
      poly->layer = static_cast<std::int16_t>(layer);
      doc.Pattern().AddElement(std::move(poly));
    }
    const std::string path = (work / name).string();
    EXPECT_TRUE(doc.OnSaveDocument(path));
    return path;
  }
  QString Title() { return Frame()->Mdi().activeSubWindow()->windowTitle(); }

  RecordingNotifier notifier;
  std::unique_ptr<CDesignApp> app;
  fs::path work;
};

TEST_F(MainWindowTest, StartWithoutArgumentsShowsOneEmptyDocumentVelta1) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  ASSERT_EQ(Frame()->Frames().size(), 1u);
  EXPECT_EQ(Title(), "Velta1");
  EXPECT_EQ(Frame()->windowTitle(), "Velta Master - Velta1");
  EXPECT_TRUE(Frame()->Mdi().activeSubWindow()->isMaximized());
  EXPECT_EQ(Active()->Document().Pattern().Count(), 0);
  EXPECT_EQ(Frame()->menuBar()->actions().size(), 9);  // the document menu
  Frame()->RunCommand(CmdFileNewDirect);
  EXPECT_EQ(Title(), "Velta2");
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(MainWindowTest, AFileThatCannotBeOpenedShowsItsMessageAndOpensNoWindow) {
  for (const char* name : {"missing.vlw", "design.txt"}) {
    notifier.entries.clear();
    app = std::make_unique<CDesignApp>(notifier);
    EXPECT_FALSE(app->Start({"kerfstudio", QString::fromStdString((work / name).string())}, false));
    EXPECT_TRUE(Frame()->Frames().empty()) << name;
    EXPECT_EQ(notifier.entries.size(), 1u) << name;
  }
}

TEST_F(MainWindowTest, OpenZoomViewLastLayerTabAndSaveAs) {
  const std::string path = WriteDesign("logo.vlw");
  ASSERT_TRUE(app->Start({"kerfstudio", QString::fromStdString(path)}, false));
  Frame()->resize(1280, 720);
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Title(), "logo.vlw");
  EXPECT_EQ(Active()->Document().Pattern().Count(), 2);
  editor::CCutView& view = Active()->View();
  const model::FRect fitted = view.Mapping().Visible();
  EXPECT_NEAR(editor::Height(fitted), 32.7, 1e-3);  // page plus border

  Frame()->RunCommand(16001);
  EXPECT_NEAR(editor::Width(view.Mapping().Visible()), editor::Width(fitted) / 2, 1e-3);
  EXPECT_TRUE(Frame()->Action(CmdViewLast)->isEnabled());
  Frame()->RunCommand(CmdViewLast);
  EXPECT_EQ(view.Mapping().Visible(), fitted);

  QTest::mouseClick(&Active()->LayerTabs(), Qt::LeftButton, {},
                    QPoint(Active()->LayerTabs().TotalWidth() * 3 / 4, 8));
  EXPECT_FALSE(Active()->LayerVisible(0));
  EXPECT_TRUE(Active()->LayerVisible(1));

  const QString copy = QString::fromStdString((work / "copy").string());
  Frame()->chooseFile = [&](FileDialogKind kind) {
    EXPECT_EQ(kind, FileDialogKind::Save);
    return copy;
  };
  Active()->Document().SetModifiedFlag(true);
  Frame()->RunCommand(CmdFileSaveAs);
  EXPECT_TRUE(fs::exists((work / "copy.vlw")));
  EXPECT_EQ(Title(), "copy.vlw");
  EXPECT_FALSE(Active()->Document().IsModified());
  EXPECT_EQ(Frame()->RecentFiles().front(), copy + ".vlw");
  EXPECT_EQ(fs::file_size(work / "copy.vlw"), fs::file_size(path));
}

TEST_F(MainWindowTest, AModifiedDocumentAsksAndAFailedSaveKeepsItsWindow) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Active()->Document().SetModifiedFlag(true);
  int asked = 0;
  Frame()->askSaveChanges = [&](const QString& title) {
    ++asked;
    EXPECT_EQ(title, "Velta1");
    return int(QMessageBox::Cancel);
  };
  Frame()->RunCommand(CmdFileClose);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Frame()->Frames().size(), 1u);

  // Yes, but the save goes nowhere: the window and its changes stay.
  Frame()->askSaveChanges = [](const QString&) { return int(QMessageBox::Yes); };
  Frame()->chooseFile = [&](FileDialogKind) {
    return QString::fromStdString((work / "no-such-folder" / "x.vlw").string());
  };
  Frame()->RunCommand(CmdFileClose);
  ASSERT_EQ(Frame()->Frames().size(), 1u);
  EXPECT_TRUE(Active()->Document().IsModified());
  EXPECT_FALSE(notifier.entries.empty());

  Frame()->askSaveChanges = [](const QString&) { return int(QMessageBox::No); };
  Frame()->RunCommand(CmdFileClose);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Frame()->Frames().empty());
  EXPECT_EQ(Frame()->menuBar()->actions().size(), 3);  // back to the menu without a document
}

TEST_F(MainWindowTest, AMissingRecentFileIsReportedAndRemoved) {
  const std::string first = WriteDesign("first.vlw");
  const std::string second = WriteDesign("second.vlw");
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  ASSERT_NE(Frame()->OpenDocument(QString::fromStdString(first)), nullptr);
  ASSERT_NE(Frame()->OpenDocument(QString::fromStdString(second)), nullptr);
  ASSERT_EQ(Frame()->RecentFiles().size(), 2);
  fs::remove(second);
  Frame()->RunCommand(CmdRecentFirst);  // the newest is first
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("not exist or be removed"), std::string::npos);
  EXPECT_EQ(Frame()->RecentFiles(), QStringList{QString::fromStdString(first)});
}

TEST_F(MainWindowTest, SwitchingLanguageRetranslatesMenusAndIsStored) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  QMenu* languages = Frame()->LanguageMenu();
  ASSERT_NE(languages, nullptr);
  ASSERT_GE(languages->actions().size(), 2);
  const QString englishUndo = Frame()->Action(CmdUndo)->text();
  EXPECT_TRUE(englishUndo.startsWith("&Undo")) << englishUndo.toStdString();

  QAction* other = nullptr;
  for (QAction* item : languages->actions())
    if (!item->text().contains("English", Qt::CaseInsensitive)) other = item;
  ASSERT_NE(other, nullptr);
  other->trigger();
  EXPECT_NE(Frame()->Action(CmdUndo)->text(), englishUndo);
  EXPECT_NE(app->Attribute().LanguageFileName(), "English.ini");
  Frame()->menuBar()->actions().front()->menu()->aboutToShow();
  EXPECT_TRUE(other->isChecked());

  // The choice is in the attribute defaults file: a new start finds it.
  const std::string chosen = app->Attribute().LanguageFileName();
  app.reset();
  app = std::make_unique<CDesignApp>(notifier);
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  EXPECT_EQ(app->Attribute().LanguageFileName(), chosen);
  EXPECT_NE(Frame()->Action(CmdUndo)->text(), englishUndo);
}

TEST_F(MainWindowTest, DroppedFilesOpenMaximisedAndFitted) {
  const std::string path = WriteDesign("dropped.vlw");
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Frame()->resize(1280, 720);
  EXPECT_TRUE(Frame()->acceptDrops());
  Frame()->OpenDropped({QUrl::fromLocalFile(QString::fromStdString(path)),
                        QUrl(QStringLiteral("https://example.invalid/remote.vlw"))});
  ASSERT_EQ(Frame()->Frames().size(), 2u);
  EXPECT_EQ(Title(), "dropped.vlw");
  EXPECT_TRUE(Frame()->Mdi().activeSubWindow()->isMaximized());
  EXPECT_NEAR(editor::Height(Active()->View().Mapping().Visible()), 32.7, 1e-3);
}

TEST_F(MainWindowTest, TheAttributeBarStaysHiddenAcrossARestart) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Frame()->show();
  const bool shown = !Frame()->AttributeDock().isHidden();
  Frame()->RunCommand(CmdAttributeBar);
  EXPECT_NE(!Frame()->AttributeDock().isHidden(), shown);
  if (!shown) Frame()->RunCommand(CmdAttributeBar);  // end hidden
  ASSERT_TRUE(Frame()->AttributeDock().isHidden());
  EXPECT_FALSE(Frame()->Action(CmdAttributeBar)->isChecked());

  app.reset();
  app = std::make_unique<CDesignApp>(notifier);
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Frame()->show();
  EXPECT_TRUE(Frame()->AttributeDock().isHidden());
  Frame()->RunCommand(CmdAttributeBar);
  EXPECT_FALSE(Frame()->AttributeDock().isHidden());
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(MainWindowTest, StatusBarShowsThePositionUnderTheCursor) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  Frame()->resize(1280, 720);
  Frame()->show();
  editor::CCutView& view = Active()->View();
  QTest::mouseMove(&view, QPoint(100, 80));
  const model::FPoint world = view.Mapping().DeviceToWorld(QPointF(100, 80));
  EXPECT_EQ(Frame()->PositionText(1), QString::asprintf("%.4f", double(world.x)));
  EXPECT_EQ(Frame()->PositionText(2), QString::asprintf("%.4f", double(world.y)));
}

}  // namespace
}  // namespace kerf::shell
