// Language file decoding; see text_encoding.h.
#include "language/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace kerf::language {

namespace {

// Brings language file bytes to UTF-8 and cuts UTF-8 text at character boundaries.
// DecodeLanguageText tries strict UTF-8 first, then GB18030 through Converter, and falls back to
// plain ASCII with replacement marks when iconv offers no converter. SequenceLength decides what
// counts as a valid sequence for both other users: IsValidUtf8 stops at its 0, while Utf8Prefix
// steps over such a byte as a single one.
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  // Only the second byte's range depends on the lead, so narrowing it refuses bad forms without
  // computing the character. ED A0 80, a surrogate, fails because A0 is above the 9F limit.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

class Converter {
 public:
  Converter() : handle_(iconv_open("UTF-8", "GB18030")) {}
  ~Converter() {
    if (ok()) iconv_close(handle_);
  }
  // A copy would close the same iconv handle twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  std::string Convert(std::string_view in) {
    std::string out;
    char buffer[1024];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      // E2BIG only means the 1024-byte buffer is full; inPtr and inLeft have already advanced, so
      // the next round carries on from there.
      if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      // An invalid or cut-off sequence: mark it and go on after its first byte.
      out += ReplacementCharacter;
      ++inPtr;
      --inLeft;
      // Puts the descriptor back in its initial state, so the failed sequence has no effect on the
      // bytes after it.
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t handle_;
};

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string DecodeLanguageText(std::span<const std::uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // The choice covers the whole text: one invalid sequence sends all of it through GB18030, even
  // the parts that were valid UTF-8.
  if (IsValidUtf8(text)) return std::string(text);
  Converter converter;
  if (converter.ok()) return converter.Convert(text);
  // Without a converter keep the ASCII and mark the rest.
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      out += ReplacementCharacter;
    }
  }
  return out;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = 0;
  while (end < maxBytes) {
    const std::size_t length = std::max<std::size_t>(SequenceLength(text, end), 1);
    // With a limit of 259 and two-byte characters, end reaches 258 and the next character would
    // make 260, so the prefix stays at 258.
    if (end + length > maxBytes) break;
    end += length;
  }
  return text.substr(0, end);
}

}  // namespace kerf::language
