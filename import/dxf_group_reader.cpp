// The DXF group reader; see dxf_group_reader.h.
#include "import/dxf_group_reader.h"

#include "import/c_numbers.h"

namespace kerf::import {

namespace {

// Turns a text stream into DXF groups. Next looks for a code line and takes the line after it as
// the value, both through ReadTrimmed, which counts the lines and remembers a line that was too
// long. Names are compared with ASCII case folding only, whatever the locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool DxfGroupReader::ReadTrimmed(std::string& line) {
  if (tooLong_) return false;
  const LineRead read = ReadLine(stream_, line, MaxLineLength);
  if (read == LineRead::End) return false;
  ++lineNumber_;
  if (read == LineRead::TooLong) {
    tooLong_ = true;
    return false;
  }
  std::size_t blank = 0;
  while (blank < line.size() && IsBlank(line[blank])) ++blank;
  if (blank > 0) line.erase(0, blank);
  return true;
}

bool DxfGroupReader::Next() {
  while (true) {
    if (!ReadTrimmed(line_)) return false;
    // Tested after trimming, so "  10" counts as a code line while "abc" is passed over.
    if (line_.empty() || (line_[0] >= '0' && line_[0] <= '9')) break;
  }
  code_ = AtoI(line_);
  // code_ is already replaced if this fails, so Code and Value belong together only after Next
  // gave true.
  return ReadTrimmed(value_);
}

}  // namespace kerf::import
