// Lookup, language list, switching and menu translation against a scratch program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document/attribute.h"
#include "language/language.h"
#include "language/menu_tables.h"

namespace kerf::language {
namespace {

namespace fs = std::filesystem;

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::path(KERF_TEST_TMP) / "language_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(home_);
    fs::create_directories(home_ / "Config");
    fs::create_directories(home_ / "Language");
    ::setenv("KERFSTUDIO_HOME", home_.c_str(), 1);
    Write("English.ini",
          "[Common]\nLanguage=English\n"
          "[String]\n1000=Idle here\n1001=&File\n1002=&New\\tCtrl+N\n"
          "1003=Create a new document\\nNew\n1012=&View\n1017=&Help\n1038=&Edit\n"
          "1039=&Undo\\tCtrl+Z\n1040=Undo the last action\n1108=Flip\n1109=Rotate\n"
          "[PlotDlg]\n1000=Cutting\n");
    Write("Zz.ini",
          "[Common]\nLanguage=Deutsch\n[String]\n1001=&Datei\n[PlotDlg]\n1000=Schneiden\n");
    Write("Aa.ini", "[Common]\nlanguage=deutsch\n[PlotDlg]\n1000=first by name\n");
    Write("NoName.ini", "[String]\n1001=x\n");
    Write("readme.txt", "[Common]\nLanguage=Not a language file\n");
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(home_ / "Language" / name, std::ios::binary) << text;
  }

  fs::path home_;
  document::CAttribute attribute_;
};

TEST_F(LanguageTest, LookupByCurrentLanguageFile) {
  EXPECT_EQ(LookUpText(attribute_, "PlotDlg", 1000), "Cutting");
  EXPECT_EQ(LookUpText(attribute_, "plotdlg", 1000), "Cutting");
  EXPECT_EQ(LookUpText(attribute_, "String", 1002), "&New\tCtrl+N");
  EXPECT_EQ(LookUpText(attribute_, "PlotDlg", 1012), "");  // missing key
  EXPECT_EQ(LookUpText(attribute_, "NoSection", 1000), "");

  // Never cached: a changed or deleted file is seen by the next lookup.
  Write("English.ini", "[PlotDlg]\n1000=Changed\n");
  EXPECT_EQ(LookUpText(attribute_, "PlotDlg", 1000), "Changed");
  fs::remove(home_ / "Language" / "English.ini");
  EXPECT_EQ(LookUpText(attribute_, "PlotDlg", 1000), "");
}

TEST_F(LanguageTest, ListCheckAndChoose) {
  const auto languages = ListLanguages();
  ASSERT_EQ(languages.size(), 4u);  // readme.txt is not a language file
  EXPECT_EQ(languages[0].fileName, "Aa.ini");
  EXPECT_EQ(languages[2].displayName, "");  // NoName.ini
  EXPECT_TRUE(IsCurrentLanguage(attribute_, "ENGLISH"));
  EXPECT_FALSE(IsCurrentLanguage(attribute_, "Deutsch"));

  // Two files share a display name: the first listed wins.
  ASSERT_TRUE(ChooseLanguage(attribute_, "Deutsch"));
  EXPECT_EQ(attribute_.LanguageFileName(), "Aa.ini");
  EXPECT_TRUE(IsCurrentLanguage(attribute_, "deutsch"));
  EXPECT_EQ(LookUpText(attribute_, "PlotDlg", 1000), "first by name");

  EXPECT_FALSE(ChooseLanguage(attribute_, "Klingon"));
  EXPECT_EQ(attribute_.LanguageFileName(), "Aa.ini");
}

TEST_F(LanguageTest, LongFileNamesAndMissingFolder) {
  Write(std::string(60, 'x') + ".ini", "[Common]\nLanguage=Long\n");  // 64 bytes: cannot be stored
  for (const auto& entry : ListLanguages()) EXPECT_NE(entry.displayName, "Long");
  fs::remove_all(home_ / "Language");
  fs::create_directories(home_ / "Language");  // an empty folder: no languages
  EXPECT_TRUE(ListLanguages().empty());
}

TEST_F(LanguageTest, MenuTranslationAndPrompts) {
  PromptTable prompts;
  const LanguageFile english = LanguageFile::Current(attribute_);
  // New, Undo and Close with the keys of their texts, as the editor hands them over.
  const ItemKey items[] = {{32804, 1002}, {57643, 1039}, {57602, 1022}};
  const auto menu =
      TranslateMenu(DocumentMenuTable(), items, english, PopupPositionOffset(0xF060), prompts);
  ASSERT_TRUE(menu);
  // A maximized child's system menu shifts the popups by one.
  ASSERT_EQ(menu->popups.size(), 9u);
  EXPECT_EQ(menu->popups[0].position, 1);
  EXPECT_EQ(menu->popups[0].text, "&File");
  EXPECT_EQ(menu->popups[1].text, "&Edit");
  EXPECT_EQ(menu->popups[3].text, "");   // Draw: key missing in this file
  ASSERT_EQ(menu->submenus.size(), 3u);  // Flip, Rotate, Align
  EXPECT_EQ(menu->submenus[0].popupPosition, 6);
  EXPECT_EQ(menu->submenus[1].text, "Rotate");
  const auto undo = std::find_if(menu->items.begin(), menu->items.end(),
                                 [](const auto& item) { return item.commandId == 57643; });
  ASSERT_NE(undo, menu->items.end());
  EXPECT_EQ(undo->text, "&Undo\tCtrl+Z");

  EXPECT_EQ(StatusPrompt(prompts, english, 32804), "Create a new document");
  EXPECT_EQ(ToolTip(prompts, english, 32804), "New");
  EXPECT_EQ(StatusPrompt(prompts, english, 57643), "Undo the last action");
  EXPECT_EQ(ToolTip(prompts, english, 57643), "Undo the last action");
  EXPECT_EQ(StatusPrompt(prompts, english, 57602), "");            // registered, key missing
  EXPECT_EQ(StatusPrompt(prompts, english, 12345), std::nullopt);  // not in any menu
  EXPECT_EQ(StatusPrompt(prompts, english, IdleMessageId), "Idle here");
  EXPECT_EQ(PopupPositionOffset(32804), 0);
}

TEST_F(LanguageTest, LegacyEncodedFileIsReadAsGb2312) {
  // "[Common] Language=中文" and a caption "文件", written in GB2312.
  Write("Legacy.ini", "[Common]\nLanguage=\xD6\xD0\xCE\xC4\n[PlotDlg]\n1000=\xCE\xC4\xBC\xFE\n");
  ASSERT_TRUE(ChooseLanguage(attribute_, "\xE4\xB8\xAD\xE6\x96\x87"));
  EXPECT_EQ(LookUpText(attribute_, "PlotDlg", 1000), "\xE6\x96\x87\xE4\xBB\xB6");
}

TEST_F(LanguageTest, MissingLanguageFileKeepsBuiltInMenus) {
  ASSERT_TRUE(attribute_.SetLanguageFile("Gone.ini"));
  PromptTable prompts;
  const ItemKey items[] = {{32804, 1002}};
  EXPECT_FALSE(
      TranslateMenu(MainMenuTable(), items, LanguageFile::Current(attribute_), 0, prompts));
  EXPECT_EQ(StatusPrompt(prompts, LanguageFile::Current(attribute_), 32804), std::nullopt);
  EXPECT_EQ(LookUpText(attribute_, "PlotDlg", 1000), "");
}

}  // namespace
}  // namespace kerf::language
