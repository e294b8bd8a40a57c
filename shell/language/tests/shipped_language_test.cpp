// The shipped language files: each holds every key the program looks up, and the
// languages hold the same keys, so switching never leaves a caption empty.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/language/ini_file.h"
#include "shell/language/menu_tables.h"

namespace kerf::shell {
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
    {"String", 1000, 1153},    {"Messagebox", 1000, 1029}, {"AboutDlg", 1000, 1000},
    {"AdjustDlg", 1000, 1009}, {"DocDlg", 1000, 1013},     {"GridDlg", 1000, 1009},
    {"ImageDlg", 1000, 1007},  {"LineDlg", 1000, 1000},    {"PasteDlg", 1000, 1008},
    {"PlotDlg", 1000, 1013},   {"TextDlg", 1000, 1014},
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
    for (const MenuTable* table : {&MainMenuTable(), &DocumentMenuTable()}) {
      for (const ItemKey& item : table->items) {
        EXPECT_TRUE(file->Value("String", std::to_string(item.textKey + 1)).has_value())
            << name << " prompt of " << item.commandId;
      }
    }
  }
}

}  // namespace
}  // namespace kerf::shell
