// GB2312 through glibc iconv. Decoding goes one character at a time so a damaged
// string costs one replacement character, never the rest of the line.
#include "lettering/gb2312.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace kerf::lettering {
namespace {

// Converts text between GB2312 and UTF-8 through two iconv descriptors that a Gb2312Codec opens
// once and closes when destroyed. ToUtf8 pairs the bytes itself, sends each pair through
// CodeToUnicode and writes the result with AppendUtf8, while FromUtf8 hands iconv the whole text
// and steps in where it stops. Descriptors carry conversion state, so they are reset before each
// new use, and one codec must not serve two threads at once.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

iconv_t Handle(void* converter) {
  return static_cast<iconv_t>(converter);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+6587 takes this branch and becomes E6 96 87: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of the UTF-8 sequence that starts with `lead`, 1 for a stray byte, so that
// skipping a bad character always makes progress.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

Gb2312Codec::Gb2312Codec()
    : toUtf32_(iconv_open("UTF-32LE", "GB2312")), fromUtf8_(iconv_open("GB2312", "UTF-8")) {}

Gb2312Codec::~Gb2312Codec() {
  // Either open can fail alone, and iconv_open reports failure as -1, not null, so each handle is
  // checked by itself.
  if (Handle(toUtf32_) != NoConverter) iconv_close(Handle(toUtf32_));
  if (Handle(fromUtf8_) != NoConverter) iconv_close(Handle(fromUtf8_));
}

char32_t Gb2312Codec::CodeToUnicode(std::uint16_t code) {
  if (code < 0x80) return code;
  if (code < 0x100 || Handle(toUtf32_) == NoConverter) return 0;
  char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  unsigned char out[8] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = sizeof in;
  std::size_t outLeft = sizeof out;
  iconv(Handle(toUtf32_), nullptr, nullptr, nullptr, nullptr);
  // A result counts only if both input bytes were used and exactly one four-byte character came
  // out. Naming the byte order in UTF-32LE matters here: plain UTF-32 would put a byte-order mark
  // in front and break the size check.
  if (iconv(Handle(toUtf32_), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
      inLeft != 0 || sizeof out - outLeft != 4) {
    return 0;
  }
  return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}

std::string Gb2312Codec::ToUtf8(std::string_view gb2312) {
  std::string out;
  out.reserve(gb2312.size() * 3 / 2);
  for (std::size_t i = 0; i < gb2312.size(); ++i) {
    const auto lead = static_cast<unsigned char>(gb2312[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      continue;
    }
    // A lead byte at the very end gets trail 0, which no GB2312 pair has, so it comes out as
    // U+FFFD. The trail of a bad pair is used up together with its lead.
    const unsigned trail = i + 1 < gb2312.size() ? static_cast<unsigned char>(gb2312[++i]) : 0;
    const char32_t c = CodeToUnicode(static_cast<std::uint16_t>(lead * 256 + trail));
    AppendUtf8(out, c != 0 ? c : U'\uFFFD');
  }
  return out;
}

std::string Gb2312Codec::FromUtf8(std::string_view utf8) {
  std::string out;
  // Without a converter the result is empty, even for ASCII input.
  if (Handle(fromUtf8_) == NoConverter) return out;
  out.reserve(utf8.size());
  iconv(Handle(fromUtf8_), nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(utf8.data());  // iconv's signature; it does not write
  std::size_t inLeft = utf8.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(Handle(fromUtf8_), &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (result != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: the character cannot be held or is not UTF-8.
    const std::size_t skip = std::min(inLeft, Utf8Length(static_cast<unsigned char>(*inPtr)));
    // The skip never passes the end of the input, and one '?' replaces the whole character: a
    // four-byte emoji between "a" and "b" gives "a?b", not four marks.
    inPtr += skip;
    inLeft -= skip;
    out += '?';
    iconv(Handle(fromUtf8_), nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::string Gb2312ToUtf8(std::string_view gb2312) {
  // Opens and closes both converters on each call, so code that converts many strings does better
  // to keep one Gb2312Codec.
  return Gb2312Codec().ToUtf8(gb2312);
}

std::string Utf8ToGb2312(std::string_view utf8) {
  return Gb2312Codec().FromUtf8(utf8);
}

}  // namespace kerf::lettering
