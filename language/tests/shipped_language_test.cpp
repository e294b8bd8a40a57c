// The shipped language files: each holds every key the program looks up, and the
// languages hold the same keys, so switching never leaves a caption empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/attribute.h"
#include "language/ini_file.h"
#include "language/language.h"

namespace kerf::language {
namespace {

namespace fs = std::filesystem;

const fs::path Folder = fs::path(KERF_SOURCE_DIR) / "resources" / "Language";

struct KeyRange {
  const char* section;
  int first;
  int last;
};

// Every key a caller looks up (string table, messages, dialog captions and controls).
constexpr KeyRange Required[] = {
    {"String", 1000, 1153},
    {"Messagebox", 1000, 1029},
    {"AboutDlg", 1000, 1000},
    {"AdjustDlg", 1000, 1009},
    {"DocDlg", 1000, 1013},
    {"GridDlg", 1000, 1009},
    {"ImageDlg", 1000, 1007},
    {"LineDlg", 1000, 1000},
    {"PasteDlg", 1000, 1008},
    {"PlotDlg", 1000, 1013},
    {"TextDlg", 1000, 1014},
    {"String", 1220, 1246},
    {"String", 1250, 1264},
    {"Messagebox", 1060, 1075},
    // The cutting fixes: cut-short and moved-job notices, the cutting dialog's additions.
    {"Messagebox", 1120, 1122},
    {"PlotDlg", 1100, 1104},
    {"DocDlg", 1100, 1100},
    // Tracing: the menu texts, its messages and its dialog.
    {"String", 1280, 1282},
    {"Messagebox", 1100, 1106},
    {"TraceDlg", 1000, 1008},
};

TEST(ShippedLanguageTest, EveryFileHoldsEveryKey) {
  const std::vector<std::string> files = {"English.ini", "Chinese.ini"};
  for (const std::string& name : files) {
    const auto file = IniFile::Load((Folder / name).string());
    ASSERT_TRUE(file) << name;
    EXPECT_TRUE(file->Value("Common", "Language").has_value()) << name;
    for (const KeyRange& range : Required) {
      for (int key = range.first; key <= range.last; ++key) {
        EXPECT_TRUE(file->Value(range.section, std::to_string(key)).has_value())
            << name << " [" << range.section << "] " << key;
      }
    }
    EXPECT_TRUE(file->Value("String", "1000").has_value()) << name;
  }
}

TEST(ShippedLanguageTest, SwitchingToChineseAndBack) {
  // A program folder without its own Language folder reads the shipped one.
  const fs::path home = fs::path(KERF_TEST_TMP) / "shipped_language_test";
  fs::remove_all(home);
  fs::create_directories(home / "Config");
  ::setenv("KERFSTUDIO_HOME", home.c_str(), 1);
  document::CAttribute attribute;
  EXPECT_GE(ListLanguages().size(), 2u);
  EXPECT_EQ(LookUpText(attribute, "PlotDlg", 1000), "Cutting");
  ASSERT_TRUE(ChooseLanguage(attribute, "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87"));
  EXPECT_EQ(attribute.LanguageFileName(), "Chinese.ini");
  EXPECT_EQ(LookUpText(attribute, "PlotDlg", 1000), "\xE5\x88\xBB\xE7\xBB\x98");
  ASSERT_TRUE(ChooseLanguage(attribute, "english"));
  EXPECT_EQ(LookUpText(attribute, "Messagebox", 1001), "Cancel");
}

}  // namespace
}  // namespace kerf::language
