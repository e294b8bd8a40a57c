// The words of a cutting job: header, stroke starts, continuations and tail, built
// from the plotter definition's strings and decimal integers into a pending buffer
// that the job hands to its file after every path.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "output/plot_mapping.h"

namespace kerf::output {

class CPlotter;

class HpglText {
 public:
  // The definition's strings are copied; the job reloads its definition per run.
  explicit HpglText(const CPlotter& definition);

  // IN;SP1;LT (no terminator after the line-type word).
  void AppendHeader();
  // ; CR LF PUx1,y1;PDx2,y2
  void AppendStrokeStart(PlotterPoint from, PlotterPoint to);
  // ,x2,y2
  void AppendContinuation(PlotterPoint to) {
    pending_ += separator_;
    AppendNumber(to.x);
    pending_ += separator_;
    AppendNumber(to.y);
  }
  // ;PU0,0; CR LF PG;
  void AppendTail();
  void NewLine() { pending_ += "\r\n"; }

  std::string& Pending() { return pending_; }

 private:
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
