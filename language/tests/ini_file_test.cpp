// The INI reader and the value conventions of language files.
#include <gtest/gtest.h>

#include <string>

#include "language/ini_file.h"
#include "language/language_text.h"
#include "language/text_encoding.h"

namespace kerf::language {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(IniFileTest, SectionsKeysCommentsAndLineEnds) {
  const IniFile file = IniFile::Parse(
      "orphan=1\r\n"
      "[Common]\r\n"
      "Language = English \r\n"
      "; comment=1\n"
      "# another=2\n"
      "  [ String ]  \n"
      "1000= Ready\n"
      "1000=second value is not taken\n"
      "no equals sign\n"
      "1002=a=b\n"
      "empty=\n"
      "[Broken\n"
      "1003=still in String\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"Common", "Language", "English"},
      {"COMMON", "language", "English"},
      {"string", "1000", "Ready"},
      {"String", "1002", "a=b"},
      {"String", "empty", ""},
      {"String", "1003", "still in String"},
      {"String", "comment", std::nullopt},
      {"String", "another", std::nullopt},
      {"String", "orphan", std::nullopt},
      {"Missing", "1000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
}

TEST(IniFileTest, EncodingsAreDecodedToUtf8) {
  // "文件" in UTF-8 with a byte-order mark, and the same word in GB2312.
  EXPECT_EQ(DecodeLanguageText(Bytes("\xEF\xBB\xBF[A]\n1=\xE6\x96\x87\xE4\xBB\xB6")),
            "[A]\n1=\xE6\x96\x87\xE4\xBB\xB6");
  EXPECT_EQ(DecodeLanguageText(Bytes("1=\xCE\xC4\xBC\xFE")), "1=\xE6\x96\x87\xE4\xBB\xB6");
  // A byte that is valid in neither becomes U+FFFD instead of leaking through.
  const std::string damaged =
      DecodeLanguageText(Bytes("a\xFF"
                               "b"));
  EXPECT_TRUE(IsValidUtf8(damaged));
  EXPECT_EQ(damaged,
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));      // overlong NUL
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
}

TEST(LanguageTextTest, TabsPromptsAndTheLengthCut) {
  EXPECT_EQ(FinishValue("&Undo\\tCtrl+Z"), "&Undo\tCtrl+Z");
  EXPECT_EQ(FinishValue("back\\slash\\"), "back\\slash\\");

  const PromptParts both = SplitPrompt("Create a new document\\nNew");
  EXPECT_EQ(both.status, "Create a new document");
  EXPECT_EQ(both.toolTip, "New");
  const PromptParts one = SplitPrompt("Only one part");
  EXPECT_EQ(one.status, "Only one part");
  EXPECT_EQ(one.toolTip, "Only one part");
  EXPECT_EQ(SplitPrompt("a\\nb\\nc").toolTip, "b\\nc");

  EXPECT_EQ(FinishValue(std::string(300, 'x')).size(), 259u);
  // 129 two-byte characters are 258 bytes; the 130th would pass 259 and is left out whole.
  std::string chinese;
  for (int i = 0; i < 130; ++i) chinese += "\xC3\xA9";
  EXPECT_EQ(FinishValue(chinese).size(), 258u);
  // The cut comes before the tab: a "\t" split by it stays a lone backslash.
  EXPECT_EQ(FinishValue(std::string(258, 'x') + "\\t"), std::string(258, 'x') + "\\");
}

}  // namespace
}  // namespace kerf::language
