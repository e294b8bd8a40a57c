// A language file deleted while the program runs: the menus fall back to English with one
// message, choosing the vanished language from the menu built before says so and changes
// nothing, and the commands keep working.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <filesystem>

#include "model/program_folder.h"
#include "shell/app/command_table.h"
#include "shell/app/design_app.h"
#include "shell/app/main_frame.h"
#include "shell/tests/main_window_fixture.h"
#include "testing/test_files.h"

namespace kerf::shell {
namespace {

using tests::MainWindowTest;
namespace fs = std::filesystem;

TEST_F(MainWindowTest, ALanguageFileThatVanishesLeavesEnglishMenusAndOneMessage) {
  // The user's own copy of the Language folder, so that a file can go from under the program.
  const fs::path own = UserPath("/Language");
  fs::create_directories(own);
  for (const char* name : {"English.ini", "Chinese.ini"}) {
    fs::copy_file(kerf::testing::SourcePath(std::string("resources/Language/") + name), own / name,
                  fs::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  const QString englishUndo = Frame()->Action(CommandId::Undo)->text();
  QAction* chinese = nullptr;
  for (QAction* item : Frame()->LanguageMenu()->actions())
    if (!item->text().contains("English", Qt::CaseInsensitive)) chinese = item;
  ASSERT_NE(chinese, nullptr);
  chinese->trigger();
  ASSERT_EQ(app->Attribute().LanguageFileName(), "Chinese.ini");
  ASSERT_NE(Frame()->Action(CommandId::Undo)->text(), englishUndo);
  ASSERT_TRUE(notifier.entries.empty());

  fs::remove(own / "Chinese.ini");
  Frame()->Retranslate();
  Frame()->Retranslate();
  EXPECT_EQ(Frame()->Action(CommandId::Undo)->text(), englishUndo);
  ASSERT_EQ(notifier.entries.size(), 1u) << "said once";
  EXPECT_NE(notifier.entries[0].text.find("Chinese.ini is missing"), std::string::npos);

  // Back to English works; the stale Chinese item is refused with its reason.
  notifier.entries.clear();
  for (QAction* item : Frame()->LanguageMenu()->actions())
    if (item != chinese) item->trigger();
  EXPECT_EQ(app->Attribute().LanguageFileName(), "English.ini");
  chinese->trigger();
  EXPECT_EQ(app->Attribute().LanguageFileName(), "English.ini");
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("no longer there"), std::string::npos);

  Frame()->RunCommand(CommandId::FileNewDirect);
  EXPECT_EQ(Frame()->Frames().size(), 2u);
  EXPECT_EQ(Frame()->Action(CommandId::Undo)->text(), englishUndo);
}

}  // namespace
}  // namespace kerf::shell
