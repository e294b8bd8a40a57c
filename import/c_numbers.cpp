// Locale-independent atof and atoi; see c_numbers.h.
#include "import/c_numbers.h"

#include <locale.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kerf::import {

namespace {

locale_t ClassicLocale() {
  // Created once and never changed: the "C" rules that files are written in.
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool DigitAt(std::string_view text, std::size_t at) {
  return at < text.size() && IsDigit(text[at]);
}

// A plain decimal number as files nearly always hold it: an optional minus, then a digit
// or a point. std::from_chars reads these several times faster than strtod and rounds
// them the same (both are correctly rounded); white space, a plus sign, hexadecimal,
// inf and nan are left to the C library.
bool IsPlainDecimal(std::string_view text) {
  const std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  if (at < text.size() && text[at] == '0' && at + 1 < text.size() &&
      (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    return false;
  }
  return DigitAt(text, at) || (at < text.size() && text[at] == '.' && DigitAt(text, at + 1));
}

// `terminated` is the same text ending in a NUL, when the caller has it; the C library
// needs one.
double ParseDouble(std::string_view text, const char* terminated) {
  double value = 0.0;
  if (ReadShortInteger(text, value)) return value;
  if (IsPlainDecimal(text)) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range (overflow, underflow) takes strtod's inf, denormal or zero.
    if (error == std::errc{}) return value;
  }
  if (terminated != nullptr) return strtod_l(terminated, nullptr, ClassicLocale());
  const std::string copy(text);
  return strtod_l(copy.c_str(), nullptr, ClassicLocale());
}

int ParseInt(std::string_view text, const char* terminated) {
  long long value = 0;
  const bool plain = DigitAt(text, 0) || (!text.empty() && text[0] == '-' && DigitAt(text, 1));
  if (!plain || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
    // Not plain, or out of range: strtoll's value, clamped when out of range.
    if (terminated != nullptr) {
      value = std::strtoll(terminated, nullptr, 10);
    } else {
      const std::string copy(text);
      value = std::strtoll(copy.c_str(), nullptr, 10);
    }
  }
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

double AtoF(const char* text) {
  return ParseDouble(std::string_view(text, std::strlen(text)), text);
}
double AtoF(const std::string& text) {
  return ParseDouble(text, text.c_str());
}
double AtoF(std::string_view text) {
  return ParseDouble(text, nullptr);
}
int AtoI(const char* text) {
  return ParseInt(std::string_view(text, std::strlen(text)), text);
}
int AtoI(const std::string& text) {
  return ParseInt(text, text.c_str());
}
int AtoI(std::string_view text) {
  return ParseInt(text, nullptr);
}

}  // namespace kerf::import
