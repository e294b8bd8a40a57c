// Flattening of native glyph outlines into integer commands, and the extractor that
// asks the rasteriser for one glyph at a time.
#include "lettering/outline_extractor.h"

#include <algorithm>
#include <cmath>

#include "lettering/glyph_cache.h"

namespace kerf::lettering {
namespace {

// Turns native glyph outlines in 16.16 fixed point into integer drawing commands with y downward.
// Open sets the font, scale and flattening that later GetGlyph calls use. GetGlyph tries the cache
// first; otherwise it fetches outline and advance, flattens the curves through one CommandSink and
// shifts the result by the descent. A running last point links the curves of a contour. A failed
// glyph closes the extractor, so Open must succeed again before the next one.
struct IntPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

IntPoint IntegerPart(FixedPoint p) {
  // The shift rounds down, unlike Trunc: -0.5 is stored as -32768 and becomes -1, not 0.
  return {p.x >> 16, p.y >> 16};
}

std::int32_t Trunc(double value) {
  return static_cast<std::int32_t>(std::trunc(value));
}

// The longest side of a second difference, in font units.
double Bend(IntPoint a, IntPoint b, IntPoint c) {
  // Doubles keep large coordinates from overflowing. Points (0,0), (10,18), (20,0) give (0,-36),
  // so 36; evenly spaced points on a line give 0.
  return std::hypot(static_cast<double>(a.x) - 2.0 * b.x + c.x,
                    static_cast<double>(a.y) - 2.0 * b.y + c.y);
}

class CommandSink {
 public:
  CommandSink(std::vector<OutlineCommand>& out, int steps, double unitCm)
      : out_(out), steps_(steps), tolerance_(unitCm > 0.0 ? MaxChordError / unitCm : 0.0) {}

  // y arrives upward and is stored downward; repeats of the previous command are dropped.
  void Append(std::int16_t kind, IntPoint p) {
    const OutlineCommand command{kind, p.x, -p.y};
    // Only an adjacent command of the same kind and position is dropped; a line to the point where
    // a curve just ended stays.
    if (!out_.empty() && out_.back() == command) return;
    out_.push_back(command);
  }

  void Quadratic(IntPoint& last, IntPoint control, IntPoint end) {
    // The second derivative is constant, twice the control polygon's second difference.
    const int steps = StepsFor(2.0 * Bend(last, control, end));
    for (int j = 1; j <= steps; ++j) {
      // The last step has t exactly 1, which cancels every weight but the end point's, so the
      // segment finishes exactly on `end`.
      const double t = static_cast<double>(j) / steps;
      const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
      const IntPoint p{Trunc(a * last.x + b * control.x + c * end.x),
                       Trunc(a * last.y + b * control.y + c * end.y)};
      // Steps that truncate to the same integer point collapse into one command in Append.
      Append(OutlineCurve, p);
      last = p;
    }
  }

  void Cubic(IntPoint& last, IntPoint c1, IntPoint c2, IntPoint end) {
    // The second derivative runs between six times the two second differences.
    const int steps = StepsFor(6.0 * std::max(Bend(last, c1, c2), Bend(c1, c2, end)));
    for (int j = 1; j <= steps; ++j) {
      const double t = static_cast<double>(j) / steps;
      const double u = 1 - t;
      const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
      const IntPoint p{Trunc(a * last.x + b * c1.x + c * c2.x + d * end.x),
                       Trunc(a * last.y + b * c1.y + c * c2.y + d * end.y)};
      Append(OutlineCurve, p);
      last = p;
    }
  }

 private:
  // A chord of n equal parameter steps lies within curvature / (8 n^2) of the curve,
  // with `curvature` the largest second derivative; never fewer steps than asked.
  int StepsFor(double curvature) const {
    constexpr int MostSteps = 1024;  // far more than any glyph on any cutter needs
    if (tolerance_ <= 0.0) return steps_;
    // With unitCm 0.01 the tolerance is about 0.1 unit; a quadratic with Bend 36 has curvature 72,
    // and sqrt(72 / 0.8) is about 9.5, so 10 steps.
    const double needed = std::ceil(std::sqrt(curvature / (8.0 * tolerance_)));
    // The negated test also sends a NaN to the fixed count.
    if (!(needed > steps_)) return steps_;
    // The limit is applied before the cast, so a huge value never reaches the int conversion.
    return needed > MostSteps ? MostSteps : static_cast<int>(needed);
  }

  std::vector<OutlineCommand>& out_;
  int steps_;
  double tolerance_;  // the chord error allowed, in font units; 0: fixed steps
};

void FlattenQSpline(CommandSink& sink, IntPoint& last, const std::vector<FixedPoint>& points) {
  const std::size_t n = points.size();
  // The final segment reads points[n - 2], which would wrap around for fewer than two points.
  if (n < 2) return;
  for (std::size_t i = 0; i + 2 < n; ++i) {
    const IntPoint q0 = IntegerPart(points[i]);
    const IntPoint q1 = IntegerPart(points[i + 1]);
    // Between two neighbouring controls the curve passes through their midpoint, which ends this
    // piece and starts the next. Points (0,10), (10,10), (10,0) give one piece ending at (5,10)
    // and a final one ending at (10,0).
    sink.Quadratic(last, q0, {(q0.x + q1.x) >> 1, (q0.y + q1.y) >> 1});
  }
  sink.Quadratic(last, IntegerPart(points[n - 2]), IntegerPart(points[n - 1]));
}

void FlattenCSpline(CommandSink& sink, IntPoint& last, const std::vector<FixedPoint>& points) {
  // Points are taken in threes, two controls and an end; one or two left over are ignored.
  for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
    sink.Cubic(last, IntegerPart(points[i]), IntegerPart(points[i + 1]),
               IntegerPart(points[i + 2]));
  }
}

}  // namespace

void FlattenNativeGlyph(const NativeGlyph& glyph, int steps, std::vector<OutlineCommand>& out,
                        double unitCm) {
  CommandSink sink(out, steps, unitCm);
  for (const NativePolygon& polygon : glyph.polygons) {
    const IntPoint start = IntegerPart(polygon.start);
    sink.Append(OutlineStart, start);
    IntPoint last = start;
    for (const NativeCurve& curve : polygon.curves) {
      switch (curve.kind) {
        case CurveLine:
          for (FixedPoint point : curve.points) {
            last = IntegerPart(point);
            sink.Append(OutlineLine, last);
          }
          break;
        case CurveQSpline:
          FlattenQSpline(sink, last, curve.points);
          break;
        case CurveCSpline:
          FlattenCSpline(sink, last, curve.points);
          break;
        // An unknown kind adds nothing and leaves `last` alone, so the next curve continues from
        // the previous end.
        default:
          break;
      }
    }
    // The close command carries the contour's start point, and its different kind keeps Append
    // from dropping it as a repeat.
    sink.Append(OutlineClose, start);
  }
}

void ShiftToDescent(std::vector<OutlineCommand>& commands, std::int32_t escapementTenths,
                    std::int32_t descent) {
  // Integer division discards the tenths, so 455 turns by 45 degrees; the factor converts degrees
  // to radians.
  const double e = (escapementTenths / 10) * 0.017453292;
  const std::int32_t dx = Trunc(std::sin(e) * descent);
  // For an unturned font with descent 5, dx is 0 and dy is 5, so a point 5 units below the
  // baseline moves to y 0.
  const std::int32_t dy = Trunc(std::cos(e) * descent);
  for (OutlineCommand& command : commands) {
    command.x -= dx;
    command.y -= dy;
  }
}

bool COutlineExtractor::Open(const LogFont& font, int steps, float scale, float unitCm) {
  // Closing first means a failed Open leaves no earlier font in use.
  Close();
  font_ = rasteriser_.CreateFont(font);
  if (!font_) return false;
  const double whole = std::trunc(scale);
  // Builds the scale as 16.16, whole part above and fraction below: 1.5 becomes 65536 + 32768 =
  // 98304.
  const std::int32_t fixed = (static_cast<std::int32_t>(whole) << 16) +
                             static_cast<std::int32_t>(std::trunc((scale - whole) * 65536));
  transform_ = FixedMatrix{fixed, 0, 0, fixed};
  // With zero steps the curve loops would emit nothing, so at least one is enforced.
  steps_ = steps < 1 ? 1 : steps;
  scale_ = scale;
  unitCm_ = unitCm;
  // The key uses the clamped step count, so requests for 0 and 1 steps share their glyphs.
  if (cache_) fontKey_ = cache_->FontKey(font, steps_, scale_, unitCm_);
  return true;
}

const GlyphOutline* COutlineExtractor::GetGlyph(std::uint32_t code) {
  if (!font_) return nullptr;
  if (cache_) {
    if (const GlyphOutline* kept = cache_->Find(fontKey_, code)) return kept;
  }
  // Flattening appends and the shift moves every command present, so leftovers from the previous
  // character must go first.
  glyph_.commands.clear();
  native_.polygons.clear();
  std::int32_t width = 0;
  if (!font_->GetOutline(code, transform_, native_) || !font_->GetAdvanceWidth(code, width)) {
    Close();
    return nullptr;
  }
  glyph_.code = static_cast<std::int32_t>(code);
  glyph_.blackBoxWidth = native_.blackBoxWidth;
  glyph_.blackBoxHeight = native_.blackBoxHeight;
  // The width is scaled here and truncated toward zero: 7 at scale 1.5 gives 10.
  glyph_.advance = Trunc(width * static_cast<double>(scale_));
  FlattenNativeGlyph(native_, steps_, glyph_.commands, unitCm_);
  // This must follow flattening, which supplies the commands and has already turned y downward.
  ShiftToDescent(glyph_.commands, font_->Escapement(), font_->Descent());
  // Other outlines are returned from glyph_ without being kept, and the next uncached character
  // overwrites them.
  if (cache_ && font_->LastOutlineFromOwnFace()) return cache_->Keep(fontKey_, code, glyph_);
  return &glyph_;
}

void COutlineExtractor::Close() {
  font_.reset();
  glyph_.commands.clear();
  // Asks for the storage back, so a pointer to glyph_ handed out earlier no longer has usable
  // commands.
  glyph_.commands.shrink_to_fit();
  glyph_.code = -1;
}

}  // namespace kerf::lettering
