// GB2312 at the edges: what the desktop and kerfcut see of element strings.
#include "lettering/gb2312.h"

#include <gtest/gtest.h>

namespace kerf::lettering {
namespace {

TEST(Gb2312, ConvertsBothWaysAndReplacesWhatCannotBeHeld) {
  const std::string zhongwen = "\xD6\xD0\xCE\xC4";  // "Chinese" in two hanzi
  EXPECT_EQ(Gb2312ToUtf8("AB " + zhongwen), "AB \u4E2D\u6587");
  EXPECT_EQ(Utf8ToGb2312("AB \u4E2D\u6587"), "AB " + zhongwen);

  // An undefined code, and a lead byte at the very end, cost one replacement each.
  EXPECT_EQ(Gb2312ToUtf8("a\xAA\xA1z\xD6"), "a\uFFFDz\uFFFD");
  // Characters outside GB2312 and bytes that are not UTF-8 become '?'.
  EXPECT_EQ(Utf8ToGb2312("x\uD55C\U0001F600y\xFFz"), "x??y?z");
}

TEST(Gb2312, MapsTextCharacterCodesToUnicode) {
  Gb2312Codec codec;
  EXPECT_EQ(codec.CodeToUnicode('A'), U'A');
  EXPECT_EQ(codec.CodeToUnicode(0xD6D0), U'\u4E2D');
  EXPECT_EQ(codec.CodeToUnicode(0xB0A1), U'\u554A');
  EXPECT_EQ(codec.CodeToUnicode(0xAAA1), 0u);
  EXPECT_EQ(codec.CodeToUnicode(0xC1), 0u);  // a lone lead byte is no character
}

}  // namespace
}  // namespace kerf::lettering
