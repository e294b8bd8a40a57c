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

// A plain decimal number as files nearly always hold it: an optional minus, then a digit
// or a point. std::from_chars reads these several times faster than strtod and rounds
// them the same (both are correctly rounded); white space, a plus sign, hexadecimal,
// inf and nan are left to the C library.
bool IsPlainDecimal(const char* text) {
  const char* p = text[0] == '-' ? text + 1 : text;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return false;
  return IsDigit(p[0]) || (p[0] == '.' && IsDigit(p[1]));
}

double ParseDouble(const char* text, std::size_t length) {
  if (IsPlainDecimal(text)) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text, text + length, value);
    // Out of range (overflow, underflow) takes strtod's inf, denormal or zero.
    if (error == std::errc{}) return value;
  }
  return strtod_l(text, nullptr, ClassicLocale());
}

int ParseInt(const char* text, std::size_t length) {
  long long value = 0;
  if (IsDigit(text[0]) || (text[0] == '-' && IsDigit(text[1]))) {
    if (std::from_chars(text, text + length, value).ec != std::errc{}) {
      value = std::strtoll(text, nullptr, 10);  // out of range: strtoll's clamped value
    }
  } else {
    value = std::strtoll(text, nullptr, 10);
  }
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

double AtoF(const char* text) {
  return ParseDouble(text, std::strlen(text));
}
double AtoF(const std::string& text) {
  return ParseDouble(text.c_str(), text.size());
}
int AtoI(const char* text) {
  return ParseInt(text, std::strlen(text));
}
int AtoI(const std::string& text) {
  return ParseInt(text.c_str(), text.size());
}

}  // namespace kerf::import
