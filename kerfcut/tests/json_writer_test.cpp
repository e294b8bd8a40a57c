// kerfcut's JSON writer: separators through nesting, escaping of any byte string,
// and floats that read back as the same 32-bit value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

#include "kerfcut/json_writer.h"

namespace kerf::cli {
namespace {

// Drives the JSON writer with small scripts of calls and compares the text it produces. Written
// gives each script a fresh stream and writer, so no separator state carries over from one check
// to the next.
std::string Written(const auto& write) {
  std::ostringstream out;
  JsonWriter json(out);
  write(json);
  return out.str();
}

TEST(JsonWriter, SeparatesMembersThroughNesting) {
  const std::string text = Written([](JsonWriter& json) {
    json.BeginObject();
    json.Field("a", 1);
    json.Key("b");
    json.BeginArray();
    // An empty array as first member, then a number and an empty object: a comma is due after a
    // closed container, but not inside an empty one.
    json.BeginArray();
    json.EndArray();
    json.Int(2);
    json.BeginObject();
    json.EndObject();
    json.EndArray();
    json.Field("c", true);
    json.EndObject();
  });
  EXPECT_EQ(text, R"({"a":1,"b":[[],2,{}],"c":true})");
}

TEST(JsonWriter, EscapesStringsAndKeepsOnlyValidUtf8) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"q\"b\\s/", R"("q\"b\\s/")"},
      {"\n\r\t\x01\x1f\x7f", R"("\n\r\t\u0001\u001f\u007f")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"caf\xc3\xa9 \xe4\xb8\xad", "\"caf\xc3\xa9 \xe4\xb8\xad\""},
      {"\xb0\xa1", R"("\u00b0\u00a1")"},            // GB2312 bytes, not UTF-8
      {"\xc3", R"("\u00c3")"},                      // cut short
      {"\xc0\xaf", R"("\u00c0\u00af")"},            // overlong
      {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},  // surrogate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](JsonWriter& json) { json.String(c.in); }), c.out) << c.in;
  }
}

TEST(JsonWriter, FloatsRoundTripAndNonFiniteBecomesNull) {
  for (float value : {0.1f, 1.2f, 28.7f, -999999.0f, 1e-30f, 3.4028235e38f, 0.0f}) {
    const std::string text = Written([&](JsonWriter& json) { json.Float(value); });
    // Exact equality is intended: the printed digits must lead back to the same float, up to the
    // largest finite one.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
  // Nine significant digits are enough to tell any two 32-bit floats apart.
  EXPECT_EQ(Written([](JsonWriter& json) { json.Float(1.2f); }), "1.20000005");
  EXPECT_EQ(Written([](JsonWriter& json) { json.Float(2.0f); }), "2");
  // JSON has no notation for NaN or infinity.
  EXPECT_EQ(Written([](JsonWriter& json) { json.Float(std::numeric_limits<float>::quiet_NaN()); }),
            "null");
  EXPECT_EQ(Written([](JsonWriter& json) { json.Float(-std::numeric_limits<float>::infinity()); }),
            "null");
}

}  // namespace
}  // namespace kerf::cli
