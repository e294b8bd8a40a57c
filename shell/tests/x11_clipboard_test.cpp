// Copy in one running program, paste in another, through the real X clipboard: the test
// starts a second process of itself that opens a design, copies everything and keeps the
// clipboard until it is told to stop; this process pastes into a new document. Runs only
// on the xcb platform (under Xvfb); skipped on the offscreen one.
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <fstream>

#include "document/pattern.h"
#include "editor/cut_view.h"
#include "editor/tools/paste_tool.h"
#include "shell/app/edit_commands.h"
#include "shell/tests/main_window_fixture.h"

namespace kerf::shell {
namespace {

using tests::MainWindowTest;
namespace fs = std::filesystem;

constexpr const char* RoleVariable = "KERF_CLIPBOARD_ROLE";

class X11ClipboardTest : public MainWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    MainWindowTest::SetUp();
  }
};

// The copying side, run as the second process: copies and serves the clipboard until
// the first process is done.
TEST_F(X11ClipboardTest, CopierRole) {
  if (qEnvironmentVariable(RoleVariable) != "copier") GTEST_SKIP() << "the second process only";
  const std::string path = WriteDesign("two.vlw");
  ASSERT_TRUE(app->Start(QStringList{"kerfstudio", QString::fromStdString(path)}, true));
  for (const auto& element : Active()->Document().Pattern().Elements())
    Active()->Document().Selection().Add(element->id);
  Frame()->RunCommand(CommandId::EditCopy);
  QApplication::processEvents();
  std::fputs("copied\n", stdout);
  std::fflush(stdout);
  // Serve the clipboard (the event loop answers the X requests) until the parent says
  // it has pasted by making its file.
  const fs::path done(qEnvironmentVariable("KERF_CLIPBOARD_DONE").toStdString());
  for (int i = 0; i < 400 && !fs::exists(done); ++i) QTest::qWait(50);
  EXPECT_TRUE(fs::exists(done));
}

TEST_F(X11ClipboardTest, PasteInOneProcessWhatAnotherCopied) {
  if (qEnvironmentVariable(RoleVariable) == "copier") GTEST_SKIP() << "the first process only";
  QProcess copier;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(RoleVariable, "copier");
  const fs::path done = work / "pasted";
  env.insert("KERF_CLIPBOARD_DONE", QString::fromStdString(done.string()));
  // Its own program folder, so the two programs share nothing but the X clipboard.
  env.insert("KERFSTUDIO_HOME", QString::fromStdString((work / "copier-home").string()));
  copier.setProcessEnvironment(env);
  copier.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=X11ClipboardTest.CopierRole"});
  ASSERT_TRUE(copier.waitForStarted(10000));
  QByteArray said;
  for (int i = 0; i < 200 && !said.contains("copied"); ++i) {
    copier.waitForReadyRead(100);
    said += copier.readAllStandardOutput();
  }
  ASSERT_TRUE(said.contains("copied")) << said.toStdString();

  ASSERT_TRUE(app->Start(QStringList{"kerfstudio"}, true));
  Frame()->RunCommand(CommandId::FileNewDirect);
  ASSERT_NE(Active(), nullptr);
  QApplication::processEvents();
  Frame()->RunCommand(CommandId::EditPaste);
  auto* tool = dynamic_cast<editor::CPasteTool*>(Active()->View().DrawTool());
  ASSERT_NE(tool, nullptr) << "our format came through the X clipboard";
  ASSERT_EQ(tool->Group().size(), 2u);
  EXPECT_EQ(tool->Group()[0]->points, (model::CPointArray{{2, 2}, {10, 2}}));
  EXPECT_EQ(tool->Group()[1]->layer, 2);

  std::ofstream(done).put('\n');
  EXPECT_TRUE(copier.waitForFinished(20000));
  EXPECT_EQ(copier.exitCode(), 0) << copier.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace kerf::shell
