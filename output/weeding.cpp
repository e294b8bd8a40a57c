// Weed box and weed lines; see weeding.h.
#include "output/weeding.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/geometry.h"
#include "model/hit_test.h"
#include "model/rect_ops.h"

namespace kerf::output {

namespace {

// Gaps narrower than this leave no strip worth weeding and a blade cannot place a
// cut between the parts reliably.
constexpr float MinGap = 0.05f;

using Span = std::pair<float, float>;  // from, to along one axis

// The middles of the gaps wider than MinGap between the spans, in increasing order.
std::vector<float> GapMiddles(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end());
  std::vector<float> middles;
  bool started = false;
  float reach = 0.0f;  // the furthest coordinate that the spans so far reach
  for (const auto& [from, to] : spans) {
    if (started && from - reach > MinGap) middles.push_back((from + reach) * 0.5f);
    reach = started ? std::max(reach, to) : to;
    started = true;
  }
  return middles;
}

}  // namespace

CutPath WeedBox(const model::FRect& design, float margin) {
  const model::FRect b = model::Grown(design, margin);
  return CutPath{
      {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}, {b.minX, b.minY}},
      0,
      true};
}

namespace {

struct Part {
  model::FRect box;
  int parent = -1;  // the innermost closed path around it, -1 at the top
  model::CPointArray outline;
};

bool Within(const model::FRect& inner, const model::FRect& outer) {
  return inner.minX > outer.minX && inner.maxX < outer.maxX && inner.minY > outer.minY &&
         inner.maxY < outer.maxY;
}

// The outlines the paths draw: a path that starts where the one before it ended goes on
// that outline, as the knife does (a rounded rectangle comes as eight pieces).
std::vector<model::CPointArray> Outlines(const PathList& paths) {
  std::vector<model::CPointArray> outlines;
  for (const CutPath& path : paths) {
    if (path.points.empty()) continue;
    if (!outlines.empty() && model::Near(outlines.back().back(), path.points.front(), 0.005f)) {
      outlines.back().insert(outlines.back().end(), path.points.begin() + 1, path.points.end());
    } else {
      outlines.push_back(path.points);
    }
  }
  return outlines;
}

// Which closed outline each outline lies in: its box inside the container's box and its
// first point inside the container; the smallest such container is the innermost.
std::vector<Part> Nesting(const PathList& paths) {
  const std::vector<model::CPointArray> outlines = Outlines(paths);
  std::vector<Part> parts;
  for (const model::CPointArray& outline : outlines) {
    parts.push_back({PathBounds(outline), -1, outline});
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    double smallest = 0.0;
    for (std::size_t j = 0; j < parts.size(); ++j) {
      const model::CPointArray& outer = outlines[j];
      if (i == j || !IsClosed(outer) || !Within(parts[i].box, parts[j].box)) continue;
      if (!model::PointInPolygon(outer.data(), static_cast<int>(outer.size()),
                                 outlines[i].front())) {
        continue;
      }
      const double area =
          static_cast<double>(model::Width(parts[j].box)) * model::Height(parts[j].box);
      if (parts[i].parent < 0 || area < smallest) {
        parts[i].parent = static_cast<int>(j);
        smallest = area;
      }
    }
  }
  return parts;
}

// The cuts of one waste area: between the rows of `members` across the whole area, then
// between the members of each row within its band.
void SplitArea(const std::vector<Part>& parts, const std::vector<int>& members,
               const model::FRect& area, PathList& lines) {
  std::vector<Span> ySpans;
  for (int m : members) ySpans.emplace_back(parts[m].box.minY, parts[m].box.maxY);
  const std::vector<float> rowCuts = GapMiddles(std::move(ySpans));
  for (float y : rowCuts) lines.push_back(CutPath{{{area.minX, y}, {area.maxX, y}}, 0, true});
  // Row r lies between row cut r - 1 and row cut r; every member lies wholly in one row.
  for (std::size_t row = 0; row <= rowCuts.size(); ++row) {
    const float low = row == 0 ? area.minY : rowCuts[row - 1];
    const float high = row == rowCuts.size() ? area.maxY : rowCuts[row];
    std::vector<Span> xSpans;
    for (int m : members) {
      const model::FRect& b = parts[m].box;
      const bool above = row == 0 || b.minY > low;
      const bool below = row == rowCuts.size() || b.maxY < high;
      if (above && below) xSpans.emplace_back(b.minX, b.maxX);
    }
    for (float x : GapMiddles(std::move(xSpans))) {
      lines.push_back(CutPath{{{x, low}, {x, high}}, 0, true});
    }
  }
}

std::vector<int> ChildrenOf(const std::vector<Part>& parts, int parent) {
  std::vector<int> children;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].parent == parent) children.push_back(static_cast<int>(i));
  }
  return children;
}

// Where the axis-parallel line through `line` crosses the outline, as the smallest and
// largest coordinate along the line; nothing when it crosses fewer than two times apart.
// A crossing with an edge across the line is computed from that edge alone, so a line
// meeting a straight side of a rectangle ends exactly on it.
std::optional<Span> Crossings(bool horizontal, float at, const model::CPointArray& outline) {
  std::optional<Span> span;
  for (std::size_t k = 1; k < outline.size(); ++k) {
    const model::FPoint p = outline[k - 1], q = outline[k];
    const float pa = horizontal ? p.y : p.x, qa = horizontal ? q.y : q.x;  // across the line
    const float pb = horizontal ? p.x : p.y, qb = horizontal ? q.x : q.y;  // along it
    if (pa == qa || at < std::min(pa, qa) || at > std::max(pa, qa)) continue;
    const float along = pb == qb ? pb
                                 : static_cast<float>(pb + (static_cast<double>(at) - pa) *
                                                               (static_cast<double>(qb) - pb) /
                                                               (static_cast<double>(qa) - pa));
    span = span ? Span{std::min(span->first, along), std::max(span->second, along)}
                : Span{along, along};
  }
  if (span && span->first < span->second) return span;
  return std::nullopt;
}

// Shortens an inner weed line so that it starts and ends on its container's outline rather
// than on the outline's box: on a round or oval border the box's corners lie in the frame's
// vinyl. False when nothing of the line lies within the outline.
bool TrimToOutline(CutPath& line, const model::CPointArray& outline) {
  model::FPoint& a = line.points.front();
  model::FPoint& b = line.points.back();
  const bool horizontal = a.y == b.y;
  const std::optional<Span> inside = Crossings(horizontal, horizontal ? a.y : a.x, outline);
  if (!inside) return false;
  float& from = horizontal ? a.x : a.y;  // SplitArea draws every line in increasing order
  float& to = horizontal ? b.x : b.y;
  from = std::max(from, inside->first);
  to = std::min(to, inside->second);
  return from < to;
}

}  // namespace

// Waste lies outside the top-level parts and inside every second level of nesting: inside a
// sign's border frame (outer and inner outline) the frame itself is vinyl, and the area
// within its inner outline, around the lettering, is waste again.
PathList WeedLines(const PathList& paths, const model::FRect& box) {
  const std::vector<Part> parts = Nesting(paths);
  PathList lines;
  SplitArea(parts, ChildrenOf(parts, -1), box, lines);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    int depth = 0;
    for (int p = parts[i].parent; p >= 0; p = parts[static_cast<std::size_t>(p)].parent) ++depth;
    if (depth % 2 == 1) {
      PathList inner;
      SplitArea(parts, ChildrenOf(parts, static_cast<int>(i)), parts[i].box, inner);
      for (CutPath& line : inner) {
        if (TrimToOutline(line, parts[i].outline)) lines.push_back(std::move(line));
      }
    }
  }
  return lines;
}

}  // namespace kerf::output
