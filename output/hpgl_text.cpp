// Job words from the plotter definition; see hpgl_text.h.
#include "output/hpgl_text.h"

#include "output/plotter.h"

namespace kerf::output {

// Appends the words of a job to one pending buffer, using copies of the definition's strings. A
// word is left open until the next call puts the terminator in front of its own, so the order is
// header, settings, strokes with their continuations, then the tail, which closes itself.
HpglText::HpglText(const CPlotter& definition)
    : separator_(definition.separator),
      terminator_(definition.terminator),
      penUp_(definition.penUpCommand),
      penDown_(definition.penDownCommand),
      init_(definition.initCommand),
      penSelect_(definition.penSelectCommand),
      lineType_(definition.lineTypeCommand),
      page_(definition.pageCommand) {}

void HpglText::AppendHeader() {
  pending_ += init_;
  pending_ += terminator_;
  pending_ += penSelect_;
  pending_ += terminator_;
  pending_ += lineType_;
}

// The shortest decimal that reads back as the value: 20 is "20", 12.5 is "12.5".
void HpglText::AppendSetting(std::string_view word, float value) {
  // The shortest form of a float fits in 32 characters, so the result's error code is not looked
  // at.
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  pending_ += terminator_;
  pending_ += word;
  pending_.append(digits, result.ptr);
}

void HpglText::AppendStrokeStart(PlotterPoint from, PlotterPoint to) {
  pending_ += terminator_;
  NewLine();
  pending_ += penUp_;
  AppendNumber(from.x);
  pending_ += separator_;
  AppendNumber(from.y);
  pending_ += terminator_;
  pending_ += penDown_;
  // Left without a terminator so that continuations extend it: PD30,40 followed by ,50,60.
  AppendNumber(to.x);
  pending_ += separator_;
  AppendNumber(to.y);
}

void HpglText::AppendTail() {
  pending_ += terminator_;
  pending_ += penUp_;
  pending_ += '0';
  pending_ += separator_;
  pending_ += '0';
  pending_ += terminator_;
  NewLine();
  pending_ += page_;
  pending_ += terminator_;
}

}  // namespace kerf::output
