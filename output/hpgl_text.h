// The words of a cutting job: header, stroke starts, continuations and tail, built
// from the plotter definition's strings and decimal integers into a pending buffer
// that the job hands to its file after every path.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "output/plot_mapping.h"

namespace kerf::output {

class CPlotter;

class HpglText {
 public:
  // The definition's strings are copied; the job reloads its definition per run.
  explicit HpglText(const CPlotter& definition);

  // IN;SP1;LT (no terminator after the line-type word).
  void AppendHeader();
  // ;WORDvalue, e.g. ;VS20 after the header.
  void AppendSetting(std::string_view word, float value);
  // ; CR LF PUx1,y1;PDx2,y2
  void AppendStrokeStart(PlotterPoint from, PlotterPoint to);
  // ,x2,y2. Nearly every point of a job comes through here, so the words are put
  // together on the stack and appended at once.
  void AppendContinuation(PlotterPoint to) {
    if (separator_.size() > ShortSeparator) {
      pending_ += separator_;
      AppendNumber(to.x);
      pending_ += separator_;
      AppendNumber(to.y);
      return;
    }
    char words[2 * (ShortSeparator + MaxDigits)];
    char* end = std::copy(separator_.begin(), separator_.end(), words);
    end = std::to_chars(end, words + sizeof words, to.x).ptr;
    end = std::copy(separator_.begin(), separator_.end(), end);
    end = std::to_chars(end, words + sizeof words, to.y).ptr;
    pending_.append(words, end);
  }
  // ;PU0,0; CR LF PG;
  void AppendTail();
  void NewLine() { pending_ += "\r\n"; }

  std::string& Pending() { return pending_; }

 private:
  static constexpr std::size_t ShortSeparator = 8;
  static constexpr std::size_t MaxDigits = 11;  // -2147483648

  void AppendNumber(std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    pending_.append(digits, result.ptr);
  }

  std::string separator_;
  std::string terminator_;
  std::string penUp_;
  std::string penDown_;
  std::string init_;
  std::string penSelect_;
  std::string lineType_;
  std::string page_;
  std::string pending_;
};

}  // namespace kerf::output
