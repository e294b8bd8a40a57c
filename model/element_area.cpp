// An element's cut paths joined into rings and open paths, and the area the rings bound
// by their nesting.
#include "model/element_area.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/box_index.h"
#include "model/geometry.h"
#include "model/path_sink.h"

namespace kerf::model {
namespace {

bool Meet(FPoint p, FPoint q) {
  return Distance(p, q) < PathJoinDistance;
}

// Collects paths, appending a path to the one before when it starts where that one ends,
// and setting a path aside as a ring once it comes back to its start.
class JoiningSink : public CPathSink {
 public:
  void CutPath(std::span<const FPoint> points, std::int32_t) override {
    if (points.size() < 2) return;
    if (!chain_.empty() && Meet(chain_.back(), points.front())) {
      chain_.insert(chain_.end(), points.begin() + 1, points.end());
    } else {
      Flush();
      chain_.assign(points.begin(), points.end());
    }
    if (chain_.size() >= 4 && Meet(chain_.front(), chain_.back())) {
      chain_.pop_back();
      paths_.closed.push_back(std::move(chain_));
      chain_.clear();
    }
  }

  JoinedPaths Take() {
    Flush();
    return std::move(paths_);
  }

 private:
  void Flush() {
    if (chain_.size() >= 2) paths_.open.push_back(std::move(chain_));
    chain_.clear();
  }

  Polyline chain_;
  JoinedPaths paths_;
};

double Perimeter(const Ring& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i)
    sum += Distance(ring[i], ring[(i + 1) % ring.size()]);
  return sum;
}

double TotalArea(const Rings& rings) {
  double sum = 0;
  for (const Ring& ring : rings) sum += SignedArea(ring);
  return sum;
}

FRect BoxOf(const Ring& ring) {
  FRect box;
  for (const FPoint p : ring) {
    box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
           std::max(box.maxY, p.y)};
  }
  return box;
}

bool Contains(const FRect& outer, const FRect& inner) {
  return outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX &&
         outer.maxY >= inner.maxY;
}

// One ring's own area: what the polygon layer makes of it alone.
struct Alone {
  Rings area;
  double size = 0;   // cm²
  double slack = 0;  // what simplification may shave off, cm²
  FRect box;
};

// A simple ring comes back from the polygon layer as one ring of the same area (within what
// simplification may shave off); a ring that crosses itself comes back split or smaller.
bool CrossesItself(const Ring& ring, const Alone& alone) {
  return alone.area.size() != 1 || std::abs(std::abs(SignedArea(ring)) - alone.size) > alone.slack;
}

// How many larger rings hold each ring wholly inside them.
std::optional<std::vector<int>> Depths(const std::vector<Alone>& rings, double tolerance) {
  std::vector<FRect> boxes;
  for (const Alone& a : rings) boxes.push_back(a.box);
  const BoxIndex index(std::move(boxes));
  std::vector<int> depth(rings.size(), 0);
  bool failed = false;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const Alone& inner = rings[i];
    index.ForEachOverlap(inner.box, [&](int j) {
      const Alone& outer = rings[static_cast<std::size_t>(j)];
      if (&outer == &inner || !Contains(outer.box, inner.box)) return;
      if (outer.size <= inner.size + inner.slack) return;
      const auto outside = Difference(PolygonSet{inner.area}, PolygonSet{outer.area}, tolerance);
      if (!outside) failed = true;
      if (outside && TotalArea(*outside) <= inner.slack) ++depth[i];
    });
  }
  if (failed) return std::nullopt;
  return depth;
}

// Even depths add, odd depths take away, deepest last: the nesting rule, level by level.
std::optional<Rings> AreaByLevels(std::vector<Alone>& rings, const std::vector<int>& depth,
                                  double tolerance) {
  const int deepest = *std::max_element(depth.begin(), depth.end());
  Rings area;
  for (int level = 0; level <= deepest; ++level) {
    Rings atLevel;
    for (std::size_t i = 0; i < rings.size(); ++i) {
      if (depth[i] != level) continue;
      for (Ring& ring : rings[i].area) atLevel.push_back(std::move(ring));
    }
    if (atLevel.empty()) continue;
    const auto next = level % 2 == 0 ? Union(PolygonSet{area}, PolygonSet{atLevel}, tolerance)
                                     : Difference(PolygonSet{area}, PolygonSet{atLevel}, tolerance);
    if (!next) return std::nullopt;
    area = std::move(*next);
  }
  return area;
}

Alone AloneOf(const Ring& ring, Rings area, double tolerance) {
  Alone out;
  out.size = TotalArea(area);
  out.slack = tolerance * Perimeter(ring) + 1e-9;
  out.box = BoxOf(ring);
  out.area = std::move(area);
  return out;
}

ElementArea Problem(AreaProblem problem) {
  return {{}, {}, problem};
}

}  // namespace

JoinedPaths JoinedCutPaths(const CElement& element) {
  JoiningSink sink;
  element.CutPaths(sink);
  return sink.Take();
}

ElementArea AreaOf(const CElement& element, double tolerance) {
  JoinedPaths paths = JoinedCutPaths(element);
  ElementArea out;
  out.open = std::move(paths.open);
  if (paths.closed.empty()) return out;
  const bool lettering = element.type == TypeText;
  std::vector<Alone> alone;
  for (const Ring& ring : paths.closed) {
    auto area = Union(PolygonSet{{ring}, FillRule::EvenOdd}, tolerance);
    if (!area) return Problem(AreaProblem::OutOfRange);
    Alone a = AloneOf(ring, std::move(*area), tolerance);
    if (a.area.empty()) {
      if (lettering) continue;
      return Problem(AreaProblem::NoArea);
    }
    if (!lettering && CrossesItself(ring, a)) return Problem(AreaProblem::CrossesItself);
    alone.push_back(std::move(a));
  }
  if (alone.empty()) return Problem(AreaProblem::NoArea);
  out.reshaped = alone.size() != paths.closed.size();
  if (alone.size() == 1) {
    out.area = std::move(alone[0].area);
    return out;
  }
  const auto depth = Depths(alone, tolerance);
  if (!depth) return Problem(AreaProblem::OutOfRange);
  auto area = AreaByLevels(alone, *depth, tolerance);
  if (!area) return Problem(AreaProblem::OutOfRange);
  out.area = std::move(*area);
  if (out.area.empty()) out.problem = AreaProblem::NoArea;
  double before = 0, after = 0, slack = 0;
  for (const Alone& a : alone) before += a.size, slack += a.slack;
  for (const Ring& ring : out.area) after += std::abs(SignedArea(ring));
  out.reshaped = out.area.size() != alone.size() || std::abs(before - after) > slack;
  return out;
}

}  // namespace kerf::model
