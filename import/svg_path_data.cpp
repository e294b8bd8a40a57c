// The SVG path-data grammar: commands, numbers that may run together ("1.5.5-2") and arc
// flags written as single digits ("a1 1 0 01 5 5").
#include "import/svg_path_data.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace kerf::import::svg {
namespace {

// Turns path data and point lists into absolute coordinates with a two-layer reader. The scanner
// walks the text with one cursor and yields numbers and flags; the builder's Run picks a command,
// Step reads one full set of its arguments, and the drawing helpers append segments. Push keeps
// the current point equal to the end of the last segment, which relative coordinates and
// reflections depend on. A failed read ends the run, and the segments gathered so far stay usable.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void SkipSeparators() {
    while (pos_ < text_.size() &&
           (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
      ++pos_;
  }
  bool AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
  }
  // Skips no separators itself, so AtEnd has to run first for this to see a command letter. At the
  // end it gives a null character, which matches no command.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void Advance() { ++pos_; }

  // A number in the SVG grammar: sign, digits, fraction, exponent.
  std::optional<double> Number() {
    SkipSeparators();
    const std::size_t start = pos_;
    std::size_t i = pos_;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
    bool digits = false;
    while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i])))
      ++i, digits = true;
    if (i < text_.size() && text_[i] == '.') {
      ++i;
      while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i])))
        ++i, digits = true;
    }
    // A lone sign or dot is no number. The cursor has not moved past it, since pos_ changes only
    // on success.
    if (!digits) return std::nullopt;
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
      std::size_t j = i + 1;
      if (j < text_.size() && (text_[j] == '+' || text_[j] == '-')) ++j;
      // The exponent counts only if a digit follows: "2e3" is 2000, while "2em" yields 2 and
      // leaves "em" unread.
      if (j < text_.size() && std::isdigit(static_cast<unsigned char>(text_[j]))) {
        while (j < text_.size() && std::isdigit(static_cast<unsigned char>(text_[j]))) ++j;
        i = j;
      }
    }
    // from_chars takes no leading '+'.
    std::size_t first = start;
    if (text_[first] == '+') ++first;
    double value = 0.0;
    const auto result = std::from_chars(text_.data() + first, text_.data() + i, value);
    // A value beyond double's range, such as 1e999, is still consumed; from_chars leaves value
    // untouched, so it reads as 0.
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
      return std::nullopt;
    pos_ = i;
    return value;
  }

  std::optional<bool> Flag() {
    SkipSeparators();
    // Takes exactly one character, so "0110" after the rotation gives the flags 0 and 1 and leaves
    // 10 as the x coordinate.
    if (pos_ < text_.size() && (text_[pos_] == '0' || text_[pos_] == '1'))
      return text_[pos_++] == '1';
    return std::nullopt;
  }

  // True when a number (not a command letter) comes next.
  bool NumberNext() {
    SkipSeparators();
    const char c = Peek();
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

class PathBuilder {
 public:
  explicit PathBuilder(std::string_view data) : scan_(data) {}

  bool Run() {
    char command = '\0';
    // Path data that does not begin with a moveto is in error from its start: nothing draws.
    if (!scan_.AtEnd() && scan_.Peek() != 'M' && scan_.Peek() != 'm') return false;
    while (!scan_.AtEnd()) {
      const char c = scan_.Peek();
      if (std::isalpha(static_cast<unsigned char>(c))) {
        command = c;
        scan_.Advance();
        if (command == 'Z' || command == 'z') {
          Close();
          // The command stays Z, so a number straight after a close fails the check below, while a
          // letter starts a new command.
          continue;
        }
      } else if (command == '\0' || command == 'Z' || command == 'z') {
        return false;  // numbers without a command
      }
      // A command letter may be followed by several argument sets; each pass reads one. Step
      // pushes only once its set is complete, so an error never leaves a half-read segment.
      if (!Step(command)) return false;
      // After a moveto, further pairs are implicit linetos.
      if (command == 'M') command = 'L';
      if (command == 'm') command = 'l';
    }
    return true;
  }

  std::vector<PathSegment> segments;

 private:
  bool Step(char command) {
    const bool relative = std::islower(static_cast<unsigned char>(command));
    // Fixed for the whole set: with the current point at (10,10), "c1 1 2 2 3 3" gives (11,11),
    // (12,12) and (13,13), not a running sum.
    const Vec2 base = relative ? current_ : Vec2{};
    switch (std::toupper(static_cast<unsigned char>(command))) {
      case 'M': {
        auto p = Point(base);
        if (!p) return false;
        Push(Segment(SegmentKind::Move, *p));
        start_ = *p;
        lastControl_.reset();
        return true;
      }
      case 'L': {
        auto p = Point(base);
        if (!p) return false;
        return Line(*p);
      }
      case 'H': {
        auto x = scan_.Number();
        if (!x) return false;
        // The other coordinate comes from current_, because base is zero for an absolute H.
        return Line({*x + base.x, current_.y});
      }
      case 'V': {
        auto y = scan_.Number();
        if (!y) return false;
        return Line({current_.x, *y + base.y});
      }
      case 'C': {
        // The declarators are evaluated left to right, which keeps the points in file order;
        // function arguments would not guarantee that.
        auto c1 = Point(base), c2 = Point(base), p = Point(base);
        if (!c1 || !c2 || !p) return false;
        return Cubic(*c1, *c2, *p);
      }
      case 'S': {
        auto c2 = Point(base), p = Point(base);
        if (!c2 || !p) return false;
        return Cubic(Reflected(SegmentKind::Cubic), *c2, *p);
      }
      case 'Q': {
        auto c = Point(base), p = Point(base);
        if (!c || !p) return false;
        return Quadratic(*c, *p);
      }
      case 'T': {
        auto p = Point(base);
        if (!p) return false;
        // The mirrored control point is stored in turn, so a chain of T commands keeps reflecting.
        // Without a preceding quadratic the control point is the current point and the curve is
        // straight.
        return Quadratic(Reflected(SegmentKind::Quadratic), *p);
      }
      case 'A': {
        auto rx = scan_.Number(), ry = scan_.Number(), rotation = scan_.Number();
        if (!rx || !ry || !rotation) return false;
        auto large = scan_.Flag();
        if (!large) return false;
        auto sweep = scan_.Flag();
        if (!sweep) return false;
        auto p = Point(base);
        if (!p) return false;
        EnsureStarted();
        Push(ArcSegment(*p, *rx, *ry, *rotation, *large, *sweep));
        lastControl_.reset();
        return true;
      }
      default:
        return false;  // an unknown command letter ends the path
    }
  }

  std::optional<Vec2> Point(Vec2 base) {
    auto x = scan_.Number();
    if (!x) return std::nullopt;
    auto y = scan_.Number();
    if (!y) return std::nullopt;
    return Vec2{*x + base.x, *y + base.y};
  }

  // The reflection of the previous control point when the previous segment was of the same
  // family, else the current point.
  Vec2 Reflected(SegmentKind kind) const {
    if (lastControl_ && lastKind_ == kind)
      return {2 * current_.x - lastControl_->x, 2 * current_.y - lastControl_->y};
    return current_;
  }

  // Drawing without a moveto (after a close) starts at the current point.
  void EnsureStarted() {
    // In "M0 0h10zl5 5" the close returns to (0,0), so a Move to (0,0) goes in before the Line to
    // (5,5).
    if (segments.empty() || needsMove_) {
      Push(Segment(SegmentKind::Move, current_));
      start_ = current_;
      needsMove_ = false;
    }
  }

  bool Line(Vec2 p) {
    EnsureStarted();
    Push(Segment(SegmentKind::Line, p));
    lastControl_.reset();
    return true;
  }
  bool Cubic(Vec2 c1, Vec2 c2, Vec2 p) {
    EnsureStarted();
    Push(Segment(SegmentKind::Cubic, p, c1, c2));
    lastControl_ = c2;
    lastKind_ = SegmentKind::Cubic;
    return true;
  }
  bool Quadratic(Vec2 c, Vec2 p) {
    EnsureStarted();
    Push(Segment(SegmentKind::Quadratic, p, c));
    lastControl_ = c;
    lastKind_ = SegmentKind::Quadratic;
    return true;
  }
  void Close() {
    // A repeated close adds nothing.
    if (segments.empty() || needsMove_) return;
    // Ending at start_ makes Push return the current point to the subpath's start.
    Push(Segment(SegmentKind::Close, start_));
    lastControl_.reset();
    needsMove_ = true;
  }

  void Push(PathSegment segment) {
    // An explicit moveto after a close clears the flag, so no second Move is inserted.
    if (segment.kind == SegmentKind::Move) needsMove_ = false;
    current_ = segment.end;
    segments.push_back(segment);
  }

  Scanner scan_;
  Vec2 current_;
  Vec2 start_;
  // Absolute, and set only while the last segment is a cubic or quadratic; lastKind_ has meaning
  // only then.
  std::optional<Vec2> lastControl_;
  SegmentKind lastKind_ = SegmentKind::Move;
  bool needsMove_ = false;
};

}  // namespace

std::vector<PathSegment> ParsePathData(std::string_view data, bool* complete) {
  PathBuilder builder(data);
  const bool ok = builder.Run();
  if (complete != nullptr) *complete = ok;
  // A member is not moved implicitly on return; without std::move the vector would be copied.
  return std::move(builder.segments);
}

// The reader also uses this for viewBox: "0 0 24 12" becomes two points, the origin (0,0) and the
// size (24,12).
std::vector<Vec2> ParsePointList(std::string_view data) {
  Scanner scan(data);
  std::vector<Vec2> points;
  while (!scan.AtEnd()) {
    auto x = scan.Number();
    if (!x) break;
    auto y = scan.Number();
    if (!y) break;  // an odd count drops the last number, as renderers do
    points.push_back({*x, *y});
  }
  return points;
}

}  // namespace kerf::import::svg
