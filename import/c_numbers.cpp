// Locale-independent atof and atoi; see c_numbers.h.
#include "import/c_numbers.h"

#include <locale.h>

#include <climits>
#include <cstdlib>

namespace kerf::import {

namespace {

locale_t ClassicLocale() {
  // Created once and never changed: the "C" rules that files are written in.
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

}  // namespace

double AtoF(const char* text) {
  return strtod_l(text, nullptr, ClassicLocale());
}

int AtoI(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace kerf::import
