// The dash rhythm along a path; see dash_pattern.h.
#include "output/dash_pattern.h"

#include <cmath>

namespace kerf::output {

namespace {

// Walks a path and hands on the pieces that lie under a dash. CutDashes keeps one DashState for
// the whole path and passes it to CutSegment for each pair of neighbouring points, so a dash begun
// before a vertex goes on after it. CutSegment steps from phase end to phase end, in double, and
// lets Skip move the rhythm over long hidden stretches.
struct Point {
  double x;
  double y;
};

// phase 0: the first dash; j > 0: second dash number j; -j: the gap after dash j-1.
class DashState {
 public:
  explicit DashState(const DashPattern& pattern) : pattern_(pattern) {}

  bool Cutting() const { return phase_ >= 0; }
  double Remaining() const { return PhaseLength(phase_) - done_; }
  void Advance(double length) { done_ += length; }

  // With two second dashes the phases run 0, -1, 1, -2, 2, -3 and back to 0.
  void NextPhase() {
    done_ = 0.0;
    if (phase_ == 0) {
      phase_ = -1;
    } else if (phase_ > 0) {
      phase_ = -1 - phase_;
    } else {
      phase_ = -phase_;
      if (phase_ == pattern_.secondDashCount + 1) phase_ = 0;
    }
  }

  // Moves the rhythm on by `length` without cutting, in one step.
  void Skip(double length) {
    const double cycle = CycleLength();
    if (!(cycle > 0.0) || !std::isfinite(length)) return;
    // With the default pattern the cycle is 1 cm: skipping 10000.6 cm from the start leaves 0.6,
    // which passes the first dash and the gap and ends 0.1 into the second dash.
    double offset = std::fmod(OffsetInCycle() + length, cycle);
    phase_ = 0;
    done_ = 0.0;
    // A cycle has 2 * secondDashCount + 2 phases; the bound ends the loop when rounding leaves the
    // offset at the very end.
    for (int guard = 0; guard < 2 * pattern_.secondDashCount + 2; ++guard) {
      const double phaseLength = PhaseLength(phase_);
      if (offset < phaseLength) break;
      offset -= phaseLength;
      NextPhase();
    }
    done_ = offset;
  }

 private:
  double PhaseLength(int phase) const {
    if (phase == 0) return pattern_.firstDash;
    return phase > 0 ? pattern_.secondDash : pattern_.gap;
  }
  double CycleLength() const {
    return pattern_.firstDash + (pattern_.secondDashCount + 1.0) * pattern_.gap +
           pattern_.secondDashCount * static_cast<double>(pattern_.secondDash);
  }
  // With the default pattern, 0.1 into phase -2 gives 0.1 + 0.25 + 0.5 = 0.85.
  double OffsetInCycle() const {
    double offset = done_;
    if (phase_ == 0) return offset;
    offset += pattern_.firstDash;
    const int dashes = phase_ > 0 ? phase_ : -phase_ - 1;  // second dashes already done
    offset += dashes * (static_cast<double>(pattern_.secondDash) + pattern_.gap);
    if (phase_ > 0) offset += pattern_.gap;
    return offset;
  }

  const DashPattern& pattern_;
  int phase_ = 0;
  double done_ = 0.0;
};

model::FPoint ToFPoint(Point p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void CutSegment(model::FPoint from, model::FPoint to, DashState& state, const SegmentSink& cut,
                const VisibleStart& visible) {
  Point c{from.x, from.y};
  const Point t{to.x, to.y};
  for (;;) {
    const double dx = t.x - c.x;
    const double dy = t.y - c.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > FastForwardLength && visible) {
      model::FPoint entry;
      if (!visible(ToFPoint(c), to, entry)) {
        state.Skip(length);
        return;
      }
      const double ex = entry.x - c.x;
      const double ey = entry.y - c.y;
      const double hidden = std::sqrt(ex * ex + ey * ey);
      if (hidden > FastForwardLength) {
        state.Skip(hidden);
        c = {entry.x, entry.y};
        continue;
      }
    }
    const double r = state.Remaining();
    // Strictly less: a segment that ends exactly with the phase goes on below, so that the next
    // segment starts in the next phase.
    if (length < r) {
      if (state.Cutting()) cut(ToFPoint(c), to);
      state.Advance(length);
      return;
    }
    // A zero-length segment has no direction, and dividing by its length would give NaN.
    const Point next = length > 0.0 ? Point{c.x + r * dx / length, c.y + r * dy / length} : c;
    if (state.Cutting()) cut(ToFPoint(c), ToFPoint(next));
    state.NextPhase();
    // A point so far out that a dash no longer moves it cannot get any further.
    if (r > 0.0 && next.x == c.x && next.y == c.y) return;
    c = next;
    if (!(length - r > 0.0)) return;
  }
}

}  // namespace

void CutDashes(std::span<const model::FPoint> path, const DashPattern& pattern,
               const SegmentSink& cut, const VisibleStart& visible) {
  DashState state(pattern);
  for (std::size_t i = 1; i < path.size(); ++i) {
    CutSegment(path[i - 1], path[i], state, cut, visible);
  }
}

}  // namespace kerf::output
