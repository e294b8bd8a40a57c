// The weeding check by opening and closing: a part is thin where shrinking the design by
// half the minimum width and growing it back (or the other way round, for the gaps) does
// not give it back.
#include "output/weeding_check.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/element_area.h"

namespace kerf::output {

using model::CornerStyle;
using model::OffsetCorners;
using model::PolygonSet;
using model::Rings;

namespace {

// Mitred corners come back sharp after a shrink and a grow, so a corner is not taken for
// a thin part; only tips sharper than about 6 degrees are squared off.
constexpr OffsetCorners Sharp{CornerStyle::Miter, 20.0};

// Finer than the default tolerance: the check compares the design with a version of it
// that differs only where it is thin, and differences at the tolerance are noise.
constexpr double Tolerance = 0.0001;  // cm
// Pieces of the difference this thin are the rounding of the offsets, not design.
constexpr double Noise = 0.0005;  // cm

model::FRect BoxOf(const Rings& rings) {
  model::FRect box;
  for (const auto& ring : rings) {
    for (const model::FPoint p : ring) {
      box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
             std::max(box.maxY, p.y)};
    }
  }
  return box;
}

// Twice the largest inward offset that leaves something: the widest circle that fits,
// found to within a sixty-fourth of the minimum width.
double WidthOf(const Rings& piece, double minWidth) {
  double low = 0, high = minWidth / 2;
  for (int step = 0; step < 6; ++step) {
    const double mid = (low + high) / 2;
    const auto left = model::Offset(PolygonSet{piece}, -mid, {CornerStyle::Round}, Tolerance);
    (left && !left->empty() ? low : high) = mid;
  }
  return low + high;
}

// The pieces of `area` that `kept` does not cover, as thin parts.
std::optional<std::vector<ThinPart>> Leftovers(const Rings& area, const Rings& kept,
                                               double minWidth, bool gap) {
  const auto rest = model::Difference(PolygonSet{area}, PolygonSet{kept}, Tolerance);
  if (!rest) return std::nullopt;
  const auto pieces = model::Pieces(PolygonSet{*rest}, Tolerance);
  if (!pieces) return std::nullopt;
  std::vector<ThinPart> out;
  for (const Rings& piece : *pieces) {
    // Crumbs smaller than a tenth of the width squared are left where curved outlines meet
    // at a corner, which opening does not give back quite exactly; a piece too thin to hold
    // a circle of the noise's size is rounding, not design.
    double size = 0;
    for (const auto& ring : piece) size += model::SignedArea(ring);
    if (size < minWidth * minWidth / 100) continue;
    const auto core = model::Offset(PolygonSet{piece}, -Noise, {CornerStyle::Round}, Tolerance);
    if (!core || core->empty()) continue;
    ThinPart part;
    part.bounds = BoxOf(piece);
    part.width = WidthOf(piece, minWidth);
    part.gap = gap;
    part.outline = piece;
    out.push_back(std::move(part));
  }
  return out;
}

}  // namespace

std::optional<std::vector<ThinPart>> FindThinParts(const Rings& cuts, double minWidth) {
  if (!std::isfinite(minWidth) || minWidth <= 0) return std::nullopt;
  const double half = minWidth / 2;
  const auto parts = model::Union(PolygonSet{cuts, model::FillRule::EvenOdd}, Tolerance);
  if (!parts) return std::nullopt;
  // Opening: what survives a shrink and a grow by half the width; grown a little further,
  // so that rounding along the outlines leaves nothing behind.
  const auto shrunk = model::Offset(PolygonSet{*parts}, -half, Sharp, Tolerance);
  if (!shrunk) return std::nullopt;
  const auto opened = model::Offset(PolygonSet{*shrunk}, half + Noise, Sharp, Tolerance);
  // Closing: the gaps a grow and a shrink fill in; shrunk a little further, likewise.
  const auto grown = model::Offset(PolygonSet{*parts}, half, Sharp, Tolerance);
  if (!opened || !grown) return std::nullopt;
  const auto closed = model::Offset(PolygonSet{*grown}, -half - Noise, Sharp, Tolerance);
  if (!closed) return std::nullopt;

  auto thin = Leftovers(*parts, *opened, minWidth, false);
  auto gaps = Leftovers(*closed, *parts, minWidth, true);
  if (!thin || !gaps) return std::nullopt;
  // In reading order: from the top of the design down, then from the left.
  auto before = [](const ThinPart& a, const ThinPart& b) {
    if (a.bounds.maxY != b.bounds.maxY) return a.bounds.maxY > b.bounds.maxY;
    return a.bounds.minX < b.bounds.minX;
  };
  std::stable_sort(thin->begin(), thin->end(), before);
  std::stable_sort(gaps->begin(), gaps->end(), before);
  thin->insert(thin->end(), std::make_move_iterator(gaps->begin()),
               std::make_move_iterator(gaps->end()));
  return thin;
}

model::Rings ClosedCuts(std::span<const model::CElement* const> elements) {
  Rings out;
  for (const model::CElement* element : elements) {
    if (!element || element->layer != model::VectorLayer) continue;
    model::JoinedPaths paths = model::JoinedCutPaths(*element);
    for (auto& ring : paths.closed) out.push_back(std::move(ring));
  }
  return out;
}

}  // namespace kerf::output
