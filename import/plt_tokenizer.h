// The HPGL token scanner: maximal runs of bytes that are not delimiters, as the C
// library's strtok finds them in a NUL-terminated buffer, read from a stream so that a
// file of any size needs only one token's memory.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "import/text_mode_stream.h"

namespace kerf::import {

class PltTokenizer {
 public:
  // Tokens longer than this are refused: no command, number or label piece needs it.
  static constexpr std::size_t MaxTokenLength = 1 << 16;

  PltTokenizer(TextModeStream& stream, std::string_view delimiters);

  // The next token; false at the end of the data (a NUL byte also ends it, as it ends
  // a C string) or at a token longer than MaxTokenLength (then TooLong() is true).
  bool Next(std::string& token);
  bool TooLong() const { return tooLong_; }

 private:
  TextModeStream& stream_;
  TextModeStream::StopTable delimiter_{};  // NUL too: it ends the data
  bool ended_ = false;
  bool tooLong_ = false;
};

}  // namespace kerf::import
