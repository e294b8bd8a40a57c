// Number parsing with the C library's atof and atoi rules (leading white space, an
// optional sign, trailing characters ignored, 0 when nothing parses), independent of the
// process locale, which a desktop application may have changed, and free of the
// undefined behaviour of atoi on overflow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kerf::import {

// strtod in the "C" locale; inf or nan when the text says so or the value overflows.
double AtoF(const char* text);
// As above for a string whose length is known (saves measuring it again).
double AtoF(const std::string& text);
// As above for text that need not end in a NUL (a token inside a read buffer).
double AtoF(std::string_view text);

// Reads `text` when it is an integer of at most 15 digits with an optional minus, not
// followed by a fraction, an exponent or a hexadecimal prefix: most numbers in plotter
// files. Such a value is exact in a double, so it is what AtoF gives, minus zero
// included. False (and `out` untouched) for any other text.
inline bool ReadShortInteger(std::string_view text, double& out) {
  constexpr std::size_t MaxDigits = 15;  // below 2^53
  const bool negative = !text.empty() && text[0] == '-';
  std::size_t at = negative ? 1 : 0;
  const std::size_t first = at;
  std::uint64_t value = 0;
  while (at < text.size() && at - first < MaxDigits) {
    const auto digit = static_cast<unsigned>(text[at]) - static_cast<unsigned>('0');
    if (digit > 9) break;
    value = value * 10 + digit;
    ++at;
  }
  if (at == first) return false;
  if (at < text.size()) {
    const char next = text[at];
    const char lower = static_cast<char>(next | 0x20);
    if ((next >= '0' && next <= '9') || next == '.' || lower == 'e' || lower == 'x') return false;
  }
  const auto magnitude = static_cast<double>(value);
  out = negative ? -magnitude : magnitude;
  return true;
}

// strtol in base 10, clamped to the range of int.
int AtoI(const char* text);
int AtoI(const std::string& text);
int AtoI(std::string_view text);

}  // namespace kerf::import
