// The locale-free atof and atoi give exactly what the C library's strtod and strtol give
// for every kind of number text a file may hold.
#include "import/c_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace kerf::import {
namespace {

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CNumbers, AtoFMatchesStrtod) {
  // Besides plain numbers the table holds texts where the number ends early: "1e" and "2.5e+" have
  // no exponent digits, so strtod reads 1 and 2.5. "9007199254740993" is 2^53 + 1, which no double
  // holds, so the rounding must agree as well.
  const char* const texts[] = {
      "0",
      "-0",
      "1",
      "-1.5",
      "0.1",
      ".5",
      "-.25",
      "5.",
      "1e5",
      "1E-5",
      "1.5e+3",
      "1e",
      "2.5e+",
      "  7.25",
      "+3",
      "\t-4",
      "0x1p3",
      "-0X10",
      "inf",
      "-Infinity",
      "nan",
      "1e400",
      "-1e400",
      "1e-400",
      "4.9e-324",
      "2.2250738585072011e-308",
      "12.5abc",
      "",
      "-",
      ".",
      "-.",
      "abc",
      "0.30000000000000004",
      "9007199254740993",
      "123456789012345678901234567890",
      "1,5",
      "0000.0001",
      "1.7976931348623157e308",
  };
  for (const char* text : texts) {
    const double expected = std::strtod(text, nullptr);
    EXPECT_TRUE(SameBits(AtoF(text), expected) || (std::isnan(expected) && std::isnan(AtoF(text))))
        << text;
  }
  // Random decimals of the kinds exporters write, from short to round-trip precision.
  std::mt19937 engine(7);
  // The engine's fixed seed makes a run repeatable with the same library.
  std::uniform_real_distribution<double> value(-1e4, 1e4);
  std::uniform_int_distribution<int> digits(0, 17);
  char buffer[64];
  for (int i = 0; i < 20000; ++i) {
    // The longest text, such as "-9999." with 17 decimals, is well below 64 bytes, so no number is
    // cut short.
    std::snprintf(buffer, sizeof buffer, i % 3 == 0 ? "%.*e" : "%.*f", digits(engine),
                  value(engine));
    EXPECT_TRUE(SameBits(AtoF(buffer), std::strtod(buffer, nullptr))) << buffer;
  }
}

TEST(CNumbers, AtoIMatchesStrtolClampedToInt) {
  struct Case {
    const char* text;
    int value;
  };
  // INT_MAX itself must pass unchanged and one more must clamp to it. The 23-digit texts do not
  // fit in 64 bits either, so the digits cannot simply be summed up and clamped afterwards.
  const Case cases[] = {{"0", 0},
                        {"42", 42},
                        {"-17", -17},
                        {"  8", 8},
                        {"+9", 9},
                        {"12abc", 12},
                        {"3.9", 3},
                        {"", 0},
                        {"-", 0},
                        {"x1", 0},
                        {"2147483647", INT_MAX},
                        {"2147483648", INT_MAX},
                        {"-2147483649", INT_MIN},
                        {"99999999999999999999999", INT_MAX},
                        {"-99999999999999999999999", INT_MIN},
                        {"007", 7}};
  for (const Case& c : cases) EXPECT_EQ(AtoI(c.text), c.value) << c.text;
}

// A token inside a read buffer is a view with more bytes after it: the view's number is
// read, never the bytes beyond, and the short integer path agrees wherever it answers.
TEST(CNumbers, ViewsReadOnlyTheirOwnBytes) {
  const char* texts[] = {"0",
                         "-0",
                         "7",
                         "-42",
                         "007",
                         "123456789012345",
                         "-999999999999999",
                         "1234567890123456",
                         "12.5",
                         "12e3",
                         "12E",
                         "0x1A",
                         "-0x10",
                         "1.",
                         "-",
                         "",
                         "+5",
                         "inf",
                         "\t-4",
                         "1e400",
                         "4.9e-324",
                         "abc"};
  for (const char* text : texts) {
    // The tail would change the number if it were read: "1." would become 1.9e5, "12E" would
    // become 12e9 and the empty text 9e5.
    const std::string padded = std::string(text) + "9e5x";
    const std::string_view view(padded.data(), std::strlen(text));
    const double expected = std::strtod(text, nullptr);
    EXPECT_TRUE(SameBits(AtoF(view), expected) || (std::isnan(expected) && std::isnan(AtoF(view))))
        << text;
    double shortValue = 0.0;
    // The short path may decline a text, and only an accepted one is compared. If it accepts "-0",
    // the result must carry the sign bit.
    if (ReadShortInteger(view, shortValue)) {
      EXPECT_TRUE(SameBits(shortValue, expected)) << text;
    }
    EXPECT_EQ(AtoI(view), AtoI(text)) << text;
  }
  // None of the refused texts stands for 1, so a write to the output before refusing would show in
  // the final check.
  double unread = 1.0;
  for (const char* text : {"1234567890123456", "12.5", "12e3", "0x1A", "-", "", "+5"}) {
    EXPECT_FALSE(ReadShortInteger(text, unread)) << text;
  }
  EXPECT_EQ(unread, 1.0);
}

}  // namespace
}  // namespace kerf::import
