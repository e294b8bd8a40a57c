// The DXF group reader: a group is a code line (the first empty line or line that begins
// with a digit; other lines are skipped) and the value line after it, read from a
// text-mode stream one line at a time, each line with its leading white space removed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "import/text_mode_stream.h"

namespace kerf::import {

// Compares without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b);

class DxfGroupReader {
 public:
  // The format allows 2049 bytes a line; anything far beyond that is not a drawing.
  static constexpr std::size_t MaxLineLength = 1 << 16;

  explicit DxfGroupReader(TextModeStream& stream) : stream_(stream) {}

  // Reads the next group; false at the end of the file before a value line, or at a line
  // longer than MaxLineLength (TooLong() then tells).
  bool Next();

  int Code() const { return code_; }
  const std::string& Value() const { return value_; }
  // The value equals `name` without regard to case, whatever the code.
  bool Is(std::string_view name) const { return SameName(value_, name); }
  // A structure keyword or entity name (SECTION, ENDSEC, BLOCK, LINE, ...): these count
  // only as the value of a group with code 0, never as a layer, block or style name.
  bool IsKeyword(std::string_view name) const { return code_ == 0 && Is(name); }

  bool TooLong() const { return tooLong_; }
  std::uint64_t LineNumber() const { return lineNumber_; }

 private:
  bool ReadTrimmed(std::string& line);

  TextModeStream& stream_;
  std::string line_;
  std::string value_;
  int code_ = 0;
  std::uint64_t lineNumber_ = 0;
  bool tooLong_ = false;
};

}  // namespace kerf::import
