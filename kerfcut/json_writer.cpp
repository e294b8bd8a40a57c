// JSON text generation; see json_writer.h.
#include "kerfcut/json_writer.h"

#include <cmath>
#include <cstdio>

namespace kerf::cli {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t min = 0;
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past Unicode's end: E0 80 80 decodes to 0, below
  // the 0x800 minimum.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

// Runs before each key or value. In [1,2] the 1 finds the flag true and clears it, so the 2 gets a
// comma; a value after a key gets none.
void JsonWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (first_.empty()) return;
  if (!first_.back()) out_ << ',';
  first_.back() = false;
}

void JsonWriter::BeginObject() {
  Separate();
  out_ << '{';
  // Pushed after Separate, which must still see the parent's flag.
  first_.push_back(true);
}

void JsonWriter::EndObject() {
  // Needs a matching Begin call, since popping an empty vector is undefined.
  first_.pop_back();
  out_ << '}';
}

void JsonWriter::BeginArray() {
  Separate();
  out_ << '[';
  first_.push_back(true);
}

void JsonWriter::EndArray() {
  first_.pop_back();
  out_ << ']';
}

void JsonWriter::Key(std::string_view key) {
  String(key);
  out_ << ':';
  // Set only after String has run, as its own Separate call would otherwise use the flag up and
  // the value would get a comma.
  afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
  Separate();
  out_ << '"';
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char escape[8];
    if (c == '"' || c == '\\') {
      out_ << '\\' << static_cast<char>(c);
    } else if (c == '\n') {
      out_ << "\\n";
    } else if (c == '\r') {
      out_ << "\\r";
    } else if (c == '\t') {
      out_ << "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out_ << escape;
    } else if (c >= 0x80) {
      if (const std::size_t length = Utf8Length(text, i)) {
        out_ << text.substr(i, length);
        // Skips the whole copied sequence, so its continuation bytes are not examined as stray
        // ones.
        i += length;
        continue;
      }
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out_ << escape;
    } else {
      out_ << static_cast<char>(c);
    }
    ++i;
  }
  out_ << '"';
}

void JsonWriter::Float(float value) {
  Separate();
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) {
    out_ << "null";
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  out_ << text;
}

void JsonWriter::Int(std::int64_t value) {
  Separate();
  out_ << value;
}

void JsonWriter::Bool(bool value) {
  Separate();
  out_ << (value ? "true" : "false");
}

}  // namespace kerf::cli
