// The HPGL reader: dialect detection, the dispatch loop and one function per command;
// see plt_reader.h.
#include "import/plt_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "document/element_factory.h"
#include "document/pattern.h"
#include "import/c_numbers.h"
#include "import/plt_tokenizer.h"
#include "lettering/text_ele.h"
#include "model/block_ele.h"
#include "model/check.h"
#include "model/open_file.h"
#include "model/rect_ops.h"

namespace kerf::import {

namespace {

// Turns plotter commands into one block of polylines and labels. The file is scanned once to
// choose the keyword table and delimiters, rewound, then walked by Parse, which hands the current
// token to the first command whose keyword it starts with. Handlers share the token, the pen state
// and the pending points, and must move past the tokens they have used or leave one that Parse
// will skip. Pending points stay in plotter units until Flush scales them into a polyline. A
// handler that returns false ends the walk, but what was drawn so far is kept.
constexpr std::array<const char*, SlotCount> TwoLetterKeywords = {
    "PU", "PA", "PR", "PD", "FR", "LT", "SP", "DI", "SI", "DT", "LB", "CI", "AA"};
// Both tables are indexed by slot, so entry i has to mean the same command in each; "NONE" fills
// the slots that have no single-letter form.
constexpr std::array<const char*, SlotCount> SingleLetterKeywords = {
    "U", "A", "R", "D", "F", "L", "P", "NONE", "NONE", "NONE", "S", "NONE", "NONE"};
constexpr const char* PageKeyword = "PG";
constexpr const char* TwoLetterDelimiters = " ,;\n";
constexpr const char* SingleLetterDelimiters = " ,\n";

constexpr std::array<std::uint32_t, 16> PenColors = {
    0x000000, 0x000000, 0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF,
    0xFFFF00, 0x000080, 0x008000, 0x800000, 0x008080, 0x800080, 0x808000, 0xC0C0C0};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  const char lower = static_cast<char>(c | 0x20);
  return lower >= 'a' && lower <= 'z';
}

bool IsNumberStart(char c) {
  return IsDigit(c) || c == '-';
}

}  // namespace

// Pens wrap round the 16 entries: pen 19 gives entry 3, 0x0000FF. A negative remainder returns
// false and leaves the colour untouched.
bool PenColor(int pen, std::uint32_t& color) {
  const int remainder = pen % 16;
  if (remainder < 0) return false;
  color = PenColors[static_cast<std::size_t>(remainder)];
  return true;
}

CPltReader::CPltReader(Notifier& notifier) : notifier_(notifier) {
  for (std::size_t slot = 0; slot < SlotCount; ++slot) keywords_[slot] = TwoLetterKeywords[slot];
}

bool CPltReader::ImportFile(const std::string& path, document::CPattern& pattern) {
  const FileHandle file = OpenForReading(path, notifier_);
  return file && ImportStream(file.get(), pattern);
}

bool CPltReader::ImportStream(std::FILE* file, document::CPattern& pattern) {
  std::unique_ptr<model::CElement> created = pattern.CreateElement(model::TypeBlock, -1);
  auto* block = dynamic_cast<model::CBlockEle*>(created.get());
  KERF_CHECK(block != nullptr);  // the pattern's factory makes blocks
  block_ = block;
  document::FullElementFactory factory;
  factory.SetTextServices(textServices_);
  factory_ = &factory;

  // The block goes in empty, and each member's box is computed once, as it is added;
  // appending the finished block would compute every box again (and lay out every label
  // again). The pattern's box then takes in the block's, as appending it would have.
  pattern.AddElement(std::move(created));
  DetectDialect(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    Fail(PltFileError);
  } else {
    Parse(file);
  }
  model::Unite(pattern.bounds, block->bounds);
  block_ = nullptr;
  factory_ = nullptr;
  return true;
}

void CPltReader::DetectDialect(std::FILE* file) {
  // The first token that begins with 'U' decides; a carriage return at the start of a
  // token ends the search.
  PltTokenizer tokens(file, TwoLetterDelimiters);
  std::string_view token;
  const PltTokenizer::Search search = tokens.FindTokenStartingWith("U\r", token);
  if (search != PltTokenizer::Search::Unsure) {
    DecideDialect(search == PltTokenizer::Search::Found ? token : std::string_view());
  } else if (std::fseek(file, 0, SEEK_SET) == 0) {
    PltTokenizer again(file, TwoLetterDelimiters);  // token by token
    bool found = false;
    while ((found = again.Next(token)) && token[0] != '\r' && token[0] != 'U') {
    }
    DecideDialect(found ? token : std::string_view());
  } else {
    DecideDialect({});
  }
}

// "U100" or a lone "U" selects the single-letter table; "UL", or no token at all, keeps the
// two-letter one.
void CPltReader::DecideDialect(std::string_view first) {
  singleLetter_ = 0;
  if (!first.empty() && first[0] == 'U') {
    const char next = first.size() > 1 ? first[1] : '\0';
    if (next == '\0' || IsDigit(next) || next == ' ' || next == ',' || next == '-') {
      singleLetter_ = 1;
    }
  }
  const auto& table = singleLetter_ != 0 ? SingleLetterKeywords : TwoLetterKeywords;
  for (std::size_t slot = 0; slot < SlotCount; ++slot) keywords_[slot] = table[slot];
  delimiters_ = singleLetter_ != 0 ? SingleLetterDelimiters : TwoLetterDelimiters;
}

void CPltReader::Parse(std::FILE* file) {
  PltTokenizer tokens(file, delimiters_);
  tokens_ = &tokens;
  Advance();
  while (haveToken_) {
    bool ok = true;
    if (Matches(keywords_[SlotPenUp])) {
      ok = PenUp();
    } else if (Matches(keywords_[SlotPlotAbsolute])) {
      ok = PlotPoints(keywords_[SlotPlotAbsolute], PlotMode::Absolute);
    } else if (Matches(keywords_[SlotPlotRelative])) {
      ok = PlotPoints(keywords_[SlotPlotRelative], PlotMode::Relative);
    } else if (Matches(keywords_[SlotPenDown])) {
      ok = PlotPoints(keywords_[SlotPenDown], PlotMode::PenDown);
    } else if (Matches(keywords_[SlotFrameAdvance])) {
      ok = FrameAdvance(keywords_[SlotFrameAdvance]);
    } else if (Matches(PageKeyword)) {
      // Tested ahead of the pen command, because in the single-letter dialect "PG" also starts
      // with that command's "P".
      ok = FrameAdvance(PageKeyword);
    } else if (Matches(keywords_[SlotLineType])) {
      LineType();
    } else if (Matches(keywords_[SlotSelectPen])) {
      SelectPen();
    } else if (Matches(keywords_[SlotArc]) || Matches(keywords_[SlotCircle])) {
      Advance();  // their parameters are then skipped as unmatched tokens
    } else if (Matches(keywords_[SlotLabel])) {
      Label();
    } else if (Matches(keywords_[SlotCharacterSize])) {
      ok = CharacterSize();
    } else if (Matches(keywords_[SlotDirection])) {
      ok = Direction();
    } else if (Matches(keywords_[SlotTerminator])) {
      Terminator();
    } else {
      // Unknown commands and leftover numbers end up here; without this step the loop would never
      // move on.
      Advance();
    }
    if (!ok) break;
  }
  if (!failed_ && tokens.TooLong()) {
    Fail(std::string(PltFileError) + ": a token is longer than " +
         std::to_string(PltTokenizer::MaxTokenLength) + " bytes (near byte " +
         std::to_string(tokens.Offset()) + ")");
  } else if (!failed_ && tokens.Failed()) {
    Fail(std::string(PltFileError) + ": the file could not be read to its end");
  }
  // Runs after a fault as well, so the line in progress is not lost.
  Flush();
  pending_.clear();
  tokens_ = nullptr;
}

// The view in token_ is valid only until the next call, so text needed later must be converted or
// copied first.
bool CPltReader::Advance() {
  haveToken_ = tokens_->Next(token_);
  return haveToken_;
}

// A prefix test, since parameters may be glued to the keyword: "PU100" matches "PU" and Rest gives
// "100".
bool CPltReader::Matches(std::string_view keyword) const {
  return token_.starts_with(keyword);
}

std::string_view CPltReader::Rest(std::string_view keyword) const {
  return token_.substr(keyword.size());
}

bool CPltReader::ReadNumber(std::string_view text, float& out) {
  double value = 0.0;
  if (ReadShortInteger(text, value)) {  // at most 15 digits: well inside the float range
    out = static_cast<float>(value);
    return true;
  }
  value = AtoF(text);
  // Coordinates beyond the float range (or inf, nan) would poison every later step.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
    Fail(PltFileError);
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

void CPltReader::Fail(const std::string& message) {
  // Only the first fault is reported; those that follow from it stay silent.
  if (failed_) return;
  failed_ = true;
  notifier_.Error(message);
}

// Ends the line in progress before moving. Flush leaves the points in place, so they are cleared
// here, or the next line would be joined to this one.
bool CPltReader::PenUp() {
  penDown_ = false;
  Flush();
  pending_.clear();
  const std::string_view rest = Rest(keywords_[SlotPenUp]);
  return rest.empty() ? PenUpBare() : PenUpGlued(rest);
}

// Handles parameters that stand apart from the keyword, and takes one pair: with absolute plotting
// "PU 10 20 30 40" moves to (10, 20), and Parse skips the other numbers. A file that ends after x
// simply ends the walk.
bool CPltReader::PenUpBare() {
  while (Advance()) {
    if (IsLetter(token_[0])) return true;
    if (!IsNumberStart(token_[0])) continue;
    float x = 0.0f;
    float y = 0.0f;
    if (!ReadNumber(token_, x)) return false;
    if (!Advance()) return false;
    if (!IsNumberStart(token_[0])) {
      Fail(PltFileError);
      return false;
    }
    if (!ReadNumber(token_, y)) return false;
    return PointStep(x, y);  // y stays current and is skipped as unmatched
  }
  return true;
}

// Reads every pair but steps only to the last: "PU10,20,30,40" reads (10, 20), finds another
// number, and steps with (30, 40) alone. The token after the pairs is left current for Parse.
bool CPltReader::PenUpGlued(std::string_view rest) {
  if (!IsNumberStart(rest[0])) {
    Advance();
    return true;
  }
  std::string_view xText = rest;  // read before each Advance, which ends its life
  while (true) {
    float x = 0.0f;
    float y = 0.0f;
    if (!ReadNumber(xText, x)) return false;
    if (!Advance()) return false;
    if (!IsNumberStart(token_[0])) {
      Fail(PltFileError);
      return false;
    }
    if (!ReadNumber(token_, y)) return false;
    if (!Advance() || !IsNumberStart(token_[0])) return PointStep(x, y);
    xText = token_;
  }
}

// Numbers alternate between x and y by the parity of count, the first possibly glued to the
// keyword. With the pen down each pair extends the line; with it up each pair replaces the
// starting point. For "PD10,20,30,40" two points are added and count ends at 4. A letter stops the
// list and stays current as the next command.
bool CPltReader::PlotPoints(std::string_view keyword, PlotMode mode) {
  if (mode == PlotMode::PenDown) {
    penDown_ = true;
  } else {
    absolute_ = mode == PlotMode::Absolute;
  }
  int count = 0;
  float x = 0.0f;
  auto take = [&](std::string_view text) {
    float value = 0.0f;
    if (!ReadNumber(text, value)) return false;
    if (count++ % 2 == 0) {
      x = value;
      return true;
    }
    return penDown_ ? PointStep(x, value) : MoveTo(x, value);
  };
  const std::string_view rest = Rest(keyword);
  if (!rest.empty() && !take(rest)) return false;
  while (Advance()) {
    if (IsLetter(token_[0])) break;
    if (IsNumberStart(token_[0]) && !take(token_)) return false;
  }
  // An odd count means an x without its y: this ends the import, with a message only for the
  // pen-down command.
  if (count % 2 == 0) return true;
  if (mode == PlotMode::PenDown) Fail(PltFileError);
  return false;
}

bool CPltReader::FrameAdvance(std::string_view keyword) {
  float offset = 0.0f;
  if (!ReadNumber(Rest(keyword), offset)) return false;
  // Advances add up: two of 1000 shift later absolute points by 2000 in x.
  frameOffset_ += offset;
  Advance();
  return true;
}

void CPltReader::LineType() {
  FlushKeepingLast();
  const std::string_view rest = Rest(keywords_[SlotLineType]);
  // Widened before taking the absolute value, which the lowest int does not have; "LT-2" then
  // counts as 2.
  const long long n = rest.empty() ? 0 : std::llabs(static_cast<long long>(AtoI(rest)));
  if (n == 1) {
    lineType_ = 2;  // Dot
  } else if (n == 2 || n == 3) {
    lineType_ = 1;  // Dash
  } else if (n == 4 || n == 5) {
    lineType_ = 3;  // dash-dot
  } else if (n >= 6 && n <= 8) {
    lineType_ = 4;  // dash-dot-dot
  } else {
    lineType_ = 0;  // Solid
  }
  Advance();
}

void CPltReader::SelectPen() {
  FlushKeepingLast();
  const std::string_view rest = Rest(keywords_[SlotSelectPen]);
  int pen = 3;
  // "SP5" gives 5 % 16 + 2 = 7, entry 7 of the colour table; "SP0" gives 2 and is raised to 3, as
  // are negative pens.
  if (!rest.empty()) pen = AtoI(rest) % 16 + 2;
  pen_ = static_cast<std::int16_t>(pen < 3 ? 3 : pen);
  Advance();
}

bool CPltReader::CharacterSize() {
  float width = 0.0f;
  if (!ReadNumber(Rest(keywords_[SlotCharacterSize]), width)) return false;
  charWidth_ = width;
  if (Advance()) {
    float height = 0.0f;
    if (!ReadNumber(token_, height)) return false;
    charHeight_ = height;
    Advance();
  }
  return true;
}

bool CPltReader::Direction() {
  float run = 0.0f;
  float rise = 0.0f;
  if (!ReadNumber(Rest(keywords_[SlotDirection]), run)) return false;
  if (Advance()) {
    if (!ReadNumber(token_, rise)) return false;
    Advance();
  }
  // A run under 0.1 in size counts as upright. Otherwise atan2 is turned into degrees: run 1 and
  // rise 1 give 45.
  labelDirection_ =
      std::fabs(run) < 0.1f
          ? 90.0f
          : static_cast<float>(std::atan2(static_cast<double>(rise), static_cast<double>(run)) *
                               57.29578121995553);
  return true;
}

void CPltReader::Terminator() {
  const std::string_view rest = Rest(keywords_[SlotTerminator]);
  terminator_ = rest.empty() ? '\0' : rest[0];
  Advance();
}

void CPltReader::Label() {
  // The text is kept to its stored length while the pieces are gathered; the terminator
  // is still looked for in every piece, however long the label runs.
  auto append = [](std::string& text, std::string_view piece) {
    if (text.size() < MaxLabelLength) {
      text.append(piece.substr(0, MaxLabelLength - text.size()));
    }
  };
  std::string text;
  std::string piece(Rest(keywords_[SlotLabel]));
  // A NUL terminator is found at once, as a C string search finds the string's end.
  while (true) {
    const std::size_t at = terminator_ == '\0' ? std::string::npos : piece.rfind(terminator_);
    if (terminator_ == '\0' || at != std::string::npos) {
      append(text, std::string_view(piece).substr(0, at));
      break;
    }
    append(text, piece);
    if (!Advance()) break;
    // The tokenizer split the text at a delimiter and dropped it; a comma goes back in its place,
    // so "Hello,World" is whole again.
    piece = ",";
    piece += token_;
  }

  std::unique_ptr<model::CElement> created = block_->CreateMember(*factory_, model::TypeText, -1);
  auto* label = dynamic_cast<lettering::CTextEle*>(created.get());
  if (label != nullptr) {
    PenColor(pen_, label->color);
    label->lineType = lineType_;
    label->text = std::move(text);
    label->height = charHeight_;
    label->angle = labelDirection_;
    label->font = textFont_;
    label->points.assign(1, {current_.x * UnitFactor, current_.y * UnitFactor});
    block_->AddMember(std::move(created));
  }
  // Passes the piece that held the end of the text, so that it is not taken for a command.
  if (haveToken_) Advance();
}

bool CPltReader::PointStep(float x, float y) {
  if (!absolute_) {
    x += current_.x;
    y += current_.y;
  }
  x += frameOffset_;
  // Two coordinates within the float range can still add up to infinity.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    Fail(PltFileError);
    return false;
  }
  current_ = {x, y};
  pending_.push_back(current_);
  return true;
}

// With the pen up only the latest position matters: it becomes the first point of the next line.
bool CPltReader::MoveTo(float x, float y) {
  pending_.clear();
  return PointStep(x, y);
}

// Uses the pen and line type as they are now, so callers that change either must flush first.
// Fewer than two points make no line. The points are not cleared; each caller decides what
// remains.
void CPltReader::Flush() {
  if (pending_.size() < 2) return;
  std::unique_ptr<model::CElement> poly = block_->CreateMember(*factory_, model::TypePoly, -1);
  if (!poly) return;
  poly->points.resize(pending_.size());
  std::transform(pending_.begin(), pending_.end(), poly->points.begin(), [](model::FPoint p) {
    return model::FPoint{p.x * UnitFactor, p.y * UnitFactor};
  });
  PenColor(pen_, poly->color);
  poly->lineType = lineType_;
  block_->AddMember(std::move(poly));
}

void CPltReader::FlushKeepingLast() {
  if (pending_.size() < 2) return;
  Flush();
  // The last point starts the next stretch, so a change of pen or line type in mid-line leaves no
  // gap: A, B, C is written and C stays pending.
  const model::FPoint last = pending_.back();
  pending_.assign(1, last);
}

}  // namespace kerf::import
