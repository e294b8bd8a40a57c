// A small streaming JSON writer for kerfcut's machine-readable output: commas and
// nesting handled here, strings escaped, floats printed so that they read back exactly.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace kerf::cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);

  // Bytes that are not valid UTF-8 are written as the code points of their values.
  void String(std::string_view text);
  // 9 significant digits, enough for a 32-bit float to round-trip; null when not finite.
  void Float(float value);
  void Int(std::int64_t value);
  void Bool(bool value);

  template <typename T>
  void Field(std::string_view key, const T& value) {
    Key(key);
    Value(value);
  }
  void Value(std::string_view text) { String(text); }
  void Value(const char* text) { String(text); }
  void Value(float value) { Float(value); }
  void Value(bool value) { Bool(value); }
  void Value(std::int64_t value) { Int(value); }
  void Value(std::int32_t value) { Int(value); }
  void Value(std::uint32_t value) { Int(value); }
  void Value(std::int16_t value) { Int(value); }
  void Value(std::uint16_t value) { Int(value); }

 private:
  void Separate();

  std::ostream& out_;
  std::vector<bool> first_;  // per open container: nothing written in it yet
  bool afterKey_ = false;
};

}  // namespace kerf::cli
