// Conversion between the GB2312 bytes that texts store and the UTF-8 the desktop and
// the command line speak. Element strings stay GB2312; convert only at those edges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kerf::lettering {

// Holds its two iconv descriptors for as many conversions as the owner needs; opening
// them costs more than converting a line of text.
class Gb2312Codec {
 public:
  Gb2312Codec();
  ~Gb2312Codec();
  Gb2312Codec(const Gb2312Codec&) = delete;
  Gb2312Codec& operator=(const Gb2312Codec&) = delete;

  // Character by character as texts are laid out (a byte of 0x80 or more leads a
  // two-byte character); a character GB2312 does not define becomes U+FFFD.
  std::string ToUtf8(std::string_view gb2312);
  // A character GB2312 cannot hold, or a byte that is not UTF-8, becomes '?'.
  std::string FromUtf8(std::string_view utf8);
  // The Unicode scalar of a text character code (one byte, or lead * 256 + trail);
  // 0 when the code is no GB2312 character.
  char32_t CodeToUnicode(std::uint16_t code);

 private:
  void* toUtf32_;   // iconv_t, GB2312 -> UTF-32LE
  void* fromUtf8_;  // iconv_t, UTF-8 -> GB2312
};

// One-off conversions for callers that convert once (a dialog, a kerfcut run).
std::string Gb2312ToUtf8(std::string_view gb2312);
std::string Utf8ToGb2312(std::string_view utf8);

}  // namespace kerf::lettering
