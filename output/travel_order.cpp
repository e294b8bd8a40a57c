// Inside-out ordering by nesting level, then nearest next start; see travel_order.h.
#include "output/travel_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "model/rect_ops.h"

namespace kerf::output {

namespace {

// A cell index for any coordinate, NaN and infinities of damaged designs included: the
// float-to-int conversion itself must never see a value out of range.
int CellOf(double position, int cells) {
  if (!(position > 0.0)) return 0;
  if (position >= cells - 1) return cells - 1;
  return static_cast<int>(position);
}

bool StrictlyContains(const model::FRect& outer, const model::FRect& inner) {
  return outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX &&
         outer.maxY >= inner.maxY && !(outer == inner);
}

float Area(const model::FRect& b) {
  return model::Width(b) * model::Height(b);
}

// A coarse grid over the design: each cell lists the paths whose box covers it, so the
// containers of a path are looked for only among those covering its centre.
class BoxGrid {
 public:
  BoxGrid(const std::vector<model::FRect>& boxes, const model::FRect& all) : all_(all) {
    side_ = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(boxes.size())) / 2));
    cells_.resize(static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const int x1 = Cell(boxes[i].minX, all.minX, all.maxX);
      const int x2 = Cell(boxes[i].maxX, all.minX, all.maxX);
      const int y1 = Cell(boxes[i].minY, all.minY, all.maxY);
      const int y2 = Cell(boxes[i].maxY, all.minY, all.maxY);
      for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) cells_[Index(x, y)].push_back(i);
      }
    }
  }

  const std::vector<std::size_t>& At(model::FPoint p) const {
    return cells_[Index(Cell(p.x, all_.minX, all_.maxX), Cell(p.y, all_.minY, all_.maxY))];
  }

 private:
  int Cell(float v, float lo, float hi) const {
    if (!(hi > lo)) return 0;
    return CellOf((static_cast<double>(v) - lo) / (static_cast<double>(hi) - lo) * side_, side_);
  }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) +
           static_cast<std::size_t>(x);
  }

  model::FRect all_;
  int side_ = 1;
  std::vector<std::vector<std::size_t>> cells_;
};

float Distance(model::FPoint a, model::FPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Start points in horizontal strips, left to right and back: close to a nearest next
// start at a cost of one sort.
void SerpentineOrder(std::vector<std::size_t>& ids, const PathList& paths) {
  if (ids.empty()) return;
  model::FRect box;
  for (const std::size_t i : ids) {
    const model::FPoint s = paths[i].points.front();
    box.minY = std::min(box.minY, s.y);
    box.maxY = std::max(box.maxY, s.y);
  }
  const float strips = std::max(1.0f, std::sqrt(static_cast<float>(ids.size())) / 2.0f);
  const float height = std::max((box.maxY - box.minY) / strips, 1e-3f);
  auto strip = [&](std::size_t i) {
    return CellOf((static_cast<double>(paths[i].points.front().y) - box.minY) / height,
                  std::numeric_limits<int>::max());
  };
  std::stable_sort(ids.begin(), ids.end(), [&](std::size_t a, std::size_t b) {
    const int sa = strip(a), sb = strip(b);
    if (sa != sb) return sa < sb;
    const float xa = paths[a].points.front().x, xb = paths[b].points.front().x;
    return sa % 2 == 0 ? xa < xb : xa > xb;
  });
}

// Calls `found(c)` for every path c whose box strictly contains path i's box.
template <typename Found>
void ForEachContainer(const BoxGrid& grid, const std::vector<model::FRect>& boxes, std::size_t i,
                      Found found) {
  const model::FRect& b = boxes[i];
  const model::FPoint centre{(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f};
  for (const std::size_t c : grid.At(centre)) {
    if (c != i && StrictlyContains(boxes[c], b)) found(c);
  }
}

// The containers of every path: the paths whose box strictly contains its box.
std::vector<std::vector<std::size_t>> Containers(const std::vector<model::FRect>& boxes,
                                                 const model::FRect& all) {
  const BoxGrid grid(boxes, all);
  std::vector<std::vector<std::size_t>> containers(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    ForEachContainer(grid, boxes, i, [&](std::size_t c) { containers[i].push_back(c); });
  }
  return containers;
}

// Level 0: contains no other path; otherwise one more than the highest level inside.
std::vector<int> Levels(const std::vector<model::FRect>& boxes, const model::FRect& all) {
  const BoxGrid grid(boxes, all);
  std::vector<std::size_t> bySize(boxes.size());
  std::iota(bySize.begin(), bySize.end(), std::size_t{0});
  std::stable_sort(bySize.begin(), bySize.end(),
                   [&](std::size_t a, std::size_t b) { return Area(boxes[a]) < Area(boxes[b]); });
  std::vector<int> level(boxes.size(), 0);
  // Smaller paths first: by the time a path passes its level on, it has all of its own.
  for (const std::size_t i : bySize) {
    ForEachContainer(grid, boxes, i,
                     [&](std::size_t c) { level[c] = std::max(level[c], level[i] + 1); });
  }
  return level;
}

// Nearest next start among the paths whose inner paths are all cut. Exact, and
// quadratic in the count, so only for designs of moderate size.
std::vector<std::size_t> GreedyOrder(const std::vector<model::FRect>& boxes,
                                     const model::FRect& all, const PathList& paths) {
  const std::vector<std::vector<std::size_t>> containers = Containers(boxes, all);
  std::vector<int> pendingInner(boxes.size(), 0);
  for (const auto& list : containers) {
    for (const std::size_t c : list) ++pendingInner[c];
  }
  std::vector<std::size_t> ready;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (pendingInner[i] == 0) ready.push_back(i);
  }
  std::vector<std::size_t> order;
  order.reserve(boxes.size());
  model::FPoint pen{0.0f, 0.0f};
  while (!ready.empty()) {
    std::size_t best = 0;
    float bestDistance = Distance(pen, paths[ready[0]].points.front());
    for (std::size_t k = 1; k < ready.size(); ++k) {
      const float d = Distance(pen, paths[ready[k]].points.front());
      if (d < bestDistance) {
        bestDistance = d;
        best = k;
      }
    }
    const std::size_t next = ready[best];
    ready[best] = ready.back();
    ready.pop_back();
    order.push_back(next);
    pen = paths[next].points.back();
    for (const std::size_t c : containers[next]) {
      if (--pendingInner[c] == 0) ready.push_back(c);
    }
  }
  return order;
}

// Large designs: level by level (every path before the paths around it), each level
// in serpentine strips.
std::vector<std::size_t> LevelOrder(const std::vector<model::FRect>& boxes, const model::FRect& all,
                                    const PathList& paths) {
  const std::vector<int> level = Levels(boxes, all);
  const int top = level.empty() ? -1 : *std::max_element(level.begin(), level.end());
  std::vector<std::vector<std::size_t>> byLevel(static_cast<std::size_t>(top + 1));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    byLevel[static_cast<std::size_t>(level[i])].push_back(i);
  }
  std::vector<std::size_t> order;
  order.reserve(boxes.size());
  for (std::vector<std::size_t>& ids : byLevel) {
    SerpentineOrder(ids, paths);
    order.insert(order.end(), ids.begin(), ids.end());
  }
  return order;
}

}  // namespace

void OrderInsideOut(PathList& paths) {
  PathList empty;
  PathList cut;
  for (CutPath& path : paths) (path.points.empty() ? empty : cut).push_back(std::move(path));
  std::vector<model::FRect> boxes;
  boxes.reserve(cut.size());
  for (const CutPath& path : cut) boxes.push_back(PathBounds(path.points));
  // Beyond this many paths the exact nearest search would cost too much.
  constexpr std::size_t GreedyLimit = 4000;
  const model::FRect all = PathsBounds(cut);
  const std::vector<std::size_t> order =
      cut.size() <= GreedyLimit ? GreedyOrder(boxes, all, cut) : LevelOrder(boxes, all, cut);
  PathList ordered;
  ordered.reserve(paths.size());
  for (const std::size_t i : order) ordered.push_back(std::move(cut[i]));
  for (CutPath& path : empty) ordered.push_back(std::move(path));
  paths = std::move(ordered);
}

double PenUpTravel(const PathList& paths) {
  double travel = 0.0;
  const model::CPointArray* last = nullptr;
  for (const CutPath& path : paths) {
    if (path.points.empty()) continue;
    if (last != nullptr) travel += Distance(last->back(), path.points.front());
    last = &path.points;
  }
  return travel;
}

}  // namespace kerf::output
