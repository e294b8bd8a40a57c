// Clipping through the polygon layer; see svg_clip.h.
#include "import/svg_clip.h"

#include <cmath>
#include <cstdint>

#include "model/path_sink.h"
#include "model/poly_ele.h"

namespace kerf::import::svg {
namespace {

class CollectPaths : public model::CPathSink {
 public:
  void CutPath(std::span<const model::FPoint> points, std::int32_t) override {
    if (points.size() >= 2) paths.emplace_back(points.begin(), points.end());
  }
  std::vector<model::CPointArray> paths;
};

std::vector<model::CPointArray> PathsOf(const model::CElement& element) {
  CollectPaths sink;
  element.CutPaths(sink);
  return std::move(sink.paths);
}

// Paths that continue one another joined into one: some shapes (a rounded rectangle) hand
// their outline over in pieces, and an area needs it whole.
bool Touch(model::FPoint a, model::FPoint b) {
  constexpr float Touching = 1e-4f;  // cm
  return std::abs(a.x - b.x) <= Touching && std::abs(a.y - b.y) <= Touching;
}

std::vector<model::CPointArray> Chained(std::vector<model::CPointArray> paths) {
  std::vector<model::CPointArray> chains;
  for (auto& path : paths) {
    if (!chains.empty()) {
      if (Touch(chains.back().back(), path.front())) {
        chains.back().insert(chains.back().end(), path.begin() + 1, path.end());
        continue;
      }
    }
    chains.push_back(std::move(path));
  }
  return chains;
}

// A ring as the polygon layer takes it: the closing point not repeated.
model::Ring AsRing(model::CPointArray path) {
  if (path.size() > 1 && path.front() == path.back()) path.pop_back();
  return path;
}

std::unique_ptr<model::CElement> Polyline(model::CPointArray points, std::uint32_t color) {
  auto poly = std::make_unique<model::CPolyEle>();
  poly->points = std::move(points);
  poly->color = color;
  return poly;
}

}  // namespace

namespace {

bool WhollyInside(const std::unique_ptr<model::CElement>& element, const model::PolygonSet& clip,
                  bool filled, model::FillRule rule) {
  if (filled) {
    const auto outside = model::Difference(AreaOf({&element, 1}, rule), clip);
    return outside && outside->empty();
  }
  const auto outside =
      model::ClipPaths(Chained(PathsOf(*element)), clip, model::KeepPieces::Outside);
  return outside && outside->empty();
}

}  // namespace

model::PolygonSet AreaOf(std::span<const std::unique_ptr<model::CElement>> elements,
                         model::FillRule rule) {
  model::PolygonSet area;
  area.rule = rule;
  for (const auto& element : elements) {
    for (auto& path : Chained(PathsOf(*element))) {
      model::Ring ring = AsRing(std::move(path));
      if (ring.size() >= 3) area.rings.push_back(std::move(ring));
    }
  }
  return area;
}

std::optional<model::PolygonSet> Intersect(const model::PolygonSet& area,
                                           const model::PolygonSet& clip) {
  auto rings = model::Intersection(area, clip);
  if (!rings) return std::nullopt;
  return model::PolygonSet{std::move(*rings), model::FillRule::NonZero};
}

void ClipElements(std::vector<std::unique_ptr<model::CElement>>& elements, std::size_t from,
                  const model::PolygonSet& clip, bool filled, model::FillRule rule) {
  std::vector<std::unique_ptr<model::CElement>> clipped;
  for (std::size_t i = from; i < elements.size(); ++i) {
    const model::CElement& element = *elements[i];
    // A fill paints no area on a line: its stroke is what shows.
    const bool area = filled && !AreaOf({&elements[i], 1}, rule).rings.empty();
    // Wholly visible, as under an artboard's clip: the exact element stays.
    if (WhollyInside(elements[i], clip, area, rule)) {
      clipped.push_back(std::move(elements[i]));
      continue;
    }
    if (area) {
      const auto visible = model::Intersection(AreaOf({&elements[i], 1}, rule), clip);
      if (!visible) continue;
      for (model::Ring ring : *visible) {
        if (ring.size() < 3) continue;
        ring.push_back(ring.front());  // the knife comes back to where it started
        clipped.push_back(Polyline(std::move(ring), element.color));
      }
      continue;
    }
    auto pieces = model::ClipPaths(Chained(PathsOf(element)), clip, model::KeepPieces::Inside);
    if (!pieces) continue;
    // Pieces that meet (where the outline started, or where the clipper split a run) are
    // one cut.
    std::vector<model::Polyline> joined;
    for (auto& piece : *pieces) {
      if (!joined.empty() && Touch(joined.back().back(), piece.front())) {
        joined.back().insert(joined.back().end(), piece.begin() + 1, piece.end());
      } else {
        joined.push_back(std::move(piece));
      }
    }
    if (joined.size() >= 2 && Touch(joined.back().back(), joined.front().front())) {
      joined.back().insert(joined.back().end(), joined.front().begin() + 1, joined.front().end());
      joined.erase(joined.begin());
    }
    *pieces = std::move(joined);
    for (const model::Polyline& piece : *pieces) {
      if (piece.size() >= 2) clipped.push_back(Polyline(piece, element.color));
    }
  }
  elements.resize(from);
  for (auto& element : clipped) elements.push_back(std::move(element));
}

}  // namespace kerf::import::svg
