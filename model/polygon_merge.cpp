// Neighbourhoods by halving (a k-d split at the median centre), leaves united or offset in
// one Clipper call each, and leaves merged pairwise up the tree.
#include "model/polygon_merge.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <span>
#include <utility>

namespace kerf::model::merge {
namespace {

// Units united in one call: few and small enough that the edges a sweep line crosses stay
// few, and many enough that the calls' own cost does not show.
constexpr std::size_t LeafUnits = 16;
constexpr std::size_t LeafPoints = 2048;
// Neighbouring lists merged at a time: fewer rounds over the same outlines against calls
// that reach further.
constexpr std::size_t MergeWidth = 8;

constexpr Box NoBox{std::numeric_limits<cl::cInt>::max(), std::numeric_limits<cl::cInt>::max(),
                    std::numeric_limits<cl::cInt>::min(), std::numeric_limits<cl::cInt>::min()};

Box Join(const Box& a, const Box& b) {
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
          std::max(a.maxY, b.maxY)};
}

bool Meet(const Box& a, const Box& b) {
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// Clipper sweeps along y; a wide input is turned (x and y swapped) so that the sweep runs
// along its length. Swapping mirrors, so each ring is reversed as well to keep its
// orientation.
bool Wide(const Box& box) {
  return box.maxX - box.minX > box.maxY - box.minY;
}

void Turn(cl::Paths& paths) {
  for (cl::Path& path : paths) {
    for (cl::IntPoint& p : path) std::swap(p.X, p.Y);
    cl::ReversePath(path);
  }
}

void TakePieces(cl::PolyNode& outer, bool turned, PieceList& out) {
  Piece piece;
  piece.rings.push_back(std::move(outer.Contour));
  for (cl::PolyNode* hole : outer.Childs) {
    piece.rings.push_back(std::move(hole->Contour));
    for (cl::PolyNode* island : hole->Childs) TakePieces(*island, turned, out);
  }
  if (turned) Turn(piece.rings);
  piece.box = BoxOf(piece.rings);
  out.push_back(std::move(piece));
}

void TakeTree(cl::PolyTree& tree, bool turned, PieceList& out) {
  for (cl::PolyNode* outer : tree.Childs) TakePieces(*outer, turned, out);
}

void UniteInto(cl::Paths paths, const Box& box, cl::PolyFillType rule, PieceList& out) {
  const bool turned = Wide(box);
  if (turned) Turn(paths);
  cl::Clipper clipper;
  clipper.AddPaths(paths, cl::ptSubject, true);
  cl::PolyTree tree;
  clipper.Execute(cl::ctUnion, tree, rule, rule);
  TakeTree(tree, turned, out);
}

std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Calls `meet(i, j)` for the boxes i and j that meet, i before j in `byLeft` (the indices
// sorted by their left sides), each pair once: a sweep from left to right, each box checked
// against the boxes still open. `pair(i, j)` says whether such two are to be checked.
template <typename Pair, typename MeetFn>
void SweepBoxes(const std::vector<Box>& boxes, const std::vector<std::size_t>& byLeft, Pair pair,
                MeetFn meet) {
  std::vector<std::size_t> open;
  for (std::size_t i : byLeft) {
    for (std::size_t k = 0; k < open.size();) {
      const Box& o = boxes[open[k]];
      if (o.maxX < boxes[i].minX) {
        open[k] = open.back();
        open.pop_back();
        continue;
      }
      if (pair(open[k], i) && Meet(o, boxes[i])) meet(open[k], i);
      ++k;
    }
    open.push_back(i);
  }
}

std::vector<std::size_t> ByLeft(const std::vector<Box>& boxes) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t s, std::size_t t) { return boxes[s].minX < boxes[t].minX; });
  return order;
}

// Whether two pieces whose boxes meet really meet (overlap or touch), so that neighbours
// whose boxes only overlap (stacked rows of lettering) are not united for nothing. Each
// piece's rings are cut into runs of a few edges with a box each; where runs of the two
// pieces have meeting boxes their edges are tested. Pieces with no edges in contact meet
// only when one lies inside the other. Errs only towards "meet".
class Contact {
 public:
  explicit Contact(const std::vector<Piece*>& pieces) : pieces_(pieces), runs_(pieces.size()) {}

  bool operator()(std::size_t i, std::size_t j) {
    const Piece& p = *pieces_[i];
    const Piece& q = *pieces_[j];
    const Box common{std::max(p.box.minX, q.box.minX), std::max(p.box.minY, q.box.minY),
                     std::min(p.box.maxX, q.box.maxX), std::min(p.box.maxY, q.box.maxY)};
    std::vector<const Run*> near;
    Near(i, common, near);
    const std::size_t fromQ = Near(j, common, near);
    for (std::size_t s = 0; s < fromQ; ++s) {
      for (std::size_t t = fromQ; t < near.size(); ++t) {
        if (Meet(near[s]->box, near[t]->box) && EdgesMeet(p, *near[s], q, *near[t])) return true;
      }
    }
    return Inside(q, p) || Inside(p, q);
  }

 private:
  static constexpr std::size_t RunEdges = 8;

  struct Run {
    Box box;
    std::size_t ring, first, edges;
  };

  // Piece i's runs whose boxes meet `region`, appended; returns where they start.
  std::size_t Near(std::size_t i, const Box& region, std::vector<const Run*>& out) {
    std::vector<Run>& runs = runs_[i];
    if (runs.empty()) {
      const cl::Paths& rings = pieces_[i]->rings;
      for (std::size_t r = 0; r < rings.size(); ++r) {
        const cl::Path& ring = rings[r];
        for (std::size_t k = 0; k < ring.size(); k += RunEdges) {
          const std::size_t edges = std::min(RunEdges, ring.size() - k);
          Box box = NoBox;
          for (std::size_t e = k; e <= k + edges; ++e) {
            const cl::IntPoint& v = ring[e % ring.size()];
            box = Join(box, {v.X, v.Y, v.X, v.Y});
          }
          runs.push_back({box, r, k, edges});
        }
      }
    }
    const std::size_t start = out.size();
    for (const Run& run : runs) {
      if (Meet(run.box, region)) out.push_back(&run);
    }
    return start;
  }

  // The sign of the turn a b c, or 0 when rounding could hide it.
  static int Turn(const cl::IntPoint& a, const cl::IntPoint& b, const cl::IntPoint& c) {
    const double ux = static_cast<double>(b.X - a.X), uy = static_cast<double>(b.Y - a.Y);
    const double vx = static_cast<double>(c.X - a.X), vy = static_cast<double>(c.Y - a.Y);
    const double cross = ux * vy - uy * vx;
    const double slack = 1e-12 * (std::abs(ux * vy) + std::abs(uy * vx));
    return cross > slack ? 1 : (cross < -slack ? -1 : 0);
  }

  static bool SegmentsMeet(const cl::IntPoint& a, const cl::IntPoint& b, const cl::IntPoint& c,
                           const cl::IntPoint& d) {
    if (std::max(a.X, b.X) < std::min(c.X, d.X) || std::max(c.X, d.X) < std::min(a.X, b.X) ||
        std::max(a.Y, b.Y) < std::min(c.Y, d.Y) || std::max(c.Y, d.Y) < std::min(a.Y, b.Y)) {
      return false;
    }
    return Turn(a, b, c) * Turn(a, b, d) <= 0 && Turn(c, d, a) * Turn(c, d, b) <= 0;
  }

  static bool EdgesMeet(const Piece& p, const Run& s, const Piece& q, const Run& t) {
    const cl::Path& u = p.rings[s.ring];
    const cl::Path& v = q.rings[t.ring];
    for (std::size_t e = s.first; e < s.first + s.edges; ++e) {
      const cl::IntPoint& a = u[e];
      const cl::IntPoint& b = u[(e + 1) % u.size()];
      for (std::size_t f = t.first; f < t.first + t.edges; ++f) {
        if (SegmentsMeet(a, b, v[f], v[(f + 1) % v.size()])) return true;
      }
    }
    return false;
  }

  // With no edges in contact, `inner` lies inside `outer` when one of its points does.
  static bool Inside(const Piece& inner, const Piece& outer) {
    const Box& a = inner.box;
    const Box& b = outer.box;
    if (a.minX < b.minX || a.minY < b.minY || a.maxX > b.maxX || a.maxY > b.maxY) return false;
    return cl::PointInPolygon(inner.rings.front().front(), outer.rings.front()) != 0;
  }

  const std::vector<Piece*>& pieces_;
  std::vector<std::vector<Run>> runs_;
};

// Lists of pieces, each an area whose pieces do not overlap, united: pieces that meet
// nothing of another list pass through as they are, and each cluster of pieces meeting
// across lists is united in a call of its own, so that a call never sweeps over distant
// clusters.
PieceList Merge(std::span<PieceList> lists, cl::PolyFillType rule) {
  std::vector<Piece*> all;
  std::vector<std::size_t> listOf;
  for (std::size_t l = 0; l < lists.size(); ++l) {
    for (Piece& piece : lists[l]) {
      all.push_back(&piece);
      listOf.push_back(l);
    }
  }
  std::vector<Box> boxes;
  boxes.reserve(all.size());
  for (const Piece* piece : all) boxes.push_back(piece->box);
  std::vector<std::size_t> parent(all.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  std::vector<char> hit(all.size(), 0);
  Contact contact(all);
  SweepBoxes(
      boxes, ByLeft(boxes), [&](std::size_t i, std::size_t j) { return listOf[i] != listOf[j]; },
      [&](std::size_t i, std::size_t j) {
        if (!contact(i, j)) return;
        hit[i] = hit[j] = 1;
        parent[Root(parent, i)] = Root(parent, j);
      });
  PieceList out;
  out.reserve(all.size());
  std::vector<std::size_t> clusterOf(all.size(), all.size());
  std::vector<std::pair<cl::Paths, Box>> clusters;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!hit[i]) {
      out.push_back(std::move(*all[i]));
      continue;
    }
    std::size_t& cluster = clusterOf[Root(parent, i)];
    if (cluster == all.size()) {
      cluster = clusters.size();
      clusters.emplace_back(cl::Paths{}, NoBox);
    }
    auto& [paths, box] = clusters[cluster];
    box = Join(box, all[i]->box);
    for (cl::Path& ring : all[i]->rings) paths.push_back(std::move(ring));
  }
  for (auto& [paths, box] : clusters) UniteInto(std::move(paths), box, rule, out);
  return out;
}

// Neighbouring groups are next to one another, so merging runs of them in order merges
// neighbours.
PieceList MergeAll(std::vector<PieceList> groups, cl::PolyFillType rule) {
  if (groups.empty()) return {};
  while (groups.size() > 1) {
    std::vector<PieceList> next;
    for (std::size_t i = 0; i < groups.size(); i += MergeWidth) {
      const std::size_t n = std::min(MergeWidth, groups.size() - i);
      next.push_back(Merge(std::span(groups).subspan(i, n), rule));
    }
    groups = std::move(next);
  }
  return std::move(groups.front());
}

// Halves the items at the median of their boxes' centres across the wider spread of the
// centres until each group is a leaf; groups come out in the order of the halving.
struct Unit {
  Box box;
  std::size_t points;
};

void Halve(const std::vector<Unit>& units, std::vector<std::size_t>& order, std::size_t begin,
           std::size_t end, std::vector<std::vector<std::size_t>>& groups) {
  std::size_t points = 0;
  for (std::size_t k = begin; k < end && points <= LeafPoints; ++k)
    points += units[order[k]].points;
  if (end - begin == 1 || (end - begin <= LeafUnits && points <= LeafPoints)) {
    groups.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(begin),
                        order.begin() + static_cast<std::ptrdiff_t>(end));
    return;
  }
  // Halved across x or y, whichever cuts through fewer units (so stacked rows of lettering
  // part between the rows), else across the wider spread. Centres are doubled to stay in
  // integers.
  const std::size_t middle = begin + (end - begin) / 2;
  auto first = order.begin() + static_cast<std::ptrdiff_t>(begin);
  auto mid = order.begin() + static_cast<std::ptrdiff_t>(middle);
  auto last = order.begin() + static_cast<std::ptrdiff_t>(end);
  auto split = [&](bool acrossX) {
    auto centre = [&](std::size_t i) {
      const Box& b = units[i].box;
      return acrossX ? b.minX + b.maxX : b.minY + b.maxY;
    };
    std::nth_element(first, mid, last,
                     [&](std::size_t s, std::size_t t) { return centre(s) < centre(t); });
    const cl::cInt at = centre(*mid);
    std::size_t cut = 0;
    cl::cInt low = std::numeric_limits<cl::cInt>::max(),
             high = std::numeric_limits<cl::cInt>::min();
    for (auto it = first; it != last; ++it) {
      const Box& b = units[*it].box;
      const cl::cInt from = acrossX ? b.minX : b.minY, to = acrossX ? b.maxX : b.maxY;
      if (2 * from <= at && at <= 2 * to) ++cut;
      low = std::min(low, centre(*it));
      high = std::max(high, centre(*it));
    }
    return std::pair{cut, high - low};
  };
  const auto [cutX, spreadX] = split(true);
  const auto [cutY, spreadY] = split(false);
  if (cutX < cutY || (cutX == cutY && spreadX >= spreadY)) split(true);
  Halve(units, order, begin, middle, groups);
  Halve(units, order, middle, end, groups);
}

std::size_t PointCount(const cl::Paths& paths) {
  std::size_t n = 0;
  for (const cl::Path& path : paths) n += path.size();
  return n;
}

// The given units (indices) in groups of neighbours.
std::vector<std::vector<std::size_t>> Neighbourhoods(const std::vector<Unit>& units,
                                                     std::vector<std::size_t> order) {
  std::vector<std::vector<std::size_t>> groups;
  if (!order.empty()) Halve(units, order, 0, order.size(), groups);
  return groups;
}

std::vector<std::vector<std::size_t>> Neighbourhoods(const std::vector<Unit>& units) {
  std::vector<std::size_t> order(units.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  return Neighbourhoods(units, std::move(order));
}

// Groups of units whose boxes meet, directly or through others.
std::vector<std::vector<std::size_t>> Connected(const std::vector<Box>& boxes) {
  std::vector<std::size_t> parent(boxes.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  SweepBoxes(
      boxes, ByLeft(boxes), [](std::size_t, std::size_t) { return true; },
      [&](std::size_t i, std::size_t j) { parent[Root(parent, i)] = Root(parent, j); });
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> groupOf(boxes.size(), boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    std::size_t& group = groupOf[Root(parent, i)];
    if (group == boxes.size()) {
      group = groups.size();
      groups.emplace_back();
    }
    groups[group].push_back(i);
  }
  return groups;
}

// A chain: connected units lying one after another, no more than about two of them across
// and none of them long across (a line of lettering, not lines stacked up). Swept along its
// length, a chain unites in one call faster than in any number of smaller ones.
bool IsChain(const std::vector<Unit>& units, const std::vector<std::size_t>& group) {
  Box box = NoBox;
  for (std::size_t i : group) box = Join(box, units[i].box);
  const bool wide = Wide(box);
  double across = 0, along = 0;
  for (std::size_t i : group) {
    const Box& b = units[i].box;
    const auto w = static_cast<double>(b.maxX - b.minX), h = static_cast<double>(b.maxY - b.minY);
    across += wide ? h : w;
    along += wide ? w : h;
  }
  const double side = static_cast<double>(wide ? box.maxY - box.minY : box.maxX - box.minX);
  return side * static_cast<double>(group.size()) <= 2 * across && across <= 2 * along;
}

}  // namespace

Box BoxOf(const cl::Paths& paths) {
  Box box = NoBox;
  for (const cl::Path& path : paths) {
    for (const cl::IntPoint& p : path) box = Join(box, {p.X, p.Y, p.X, p.Y});
  }
  return box;
}

PieceList Unite(std::vector<cl::Paths> units, cl::PolyFillType rule) {
  std::vector<Unit> sizes;
  std::vector<Box> boxes;
  sizes.reserve(units.size());
  boxes.reserve(units.size());
  for (const cl::Paths& unit : units) {
    sizes.push_back({BoxOf(unit), PointCount(unit)});
    boxes.push_back(sizes.back().box);
  }
  // Chains unite in a call each; everything else by neighbourhoods.
  std::vector<std::vector<std::size_t>> calls;
  std::vector<std::size_t> rest;
  for (std::vector<std::size_t>& group : Connected(boxes)) {
    if (group.size() > LeafUnits && IsChain(sizes, group)) {
      calls.push_back(std::move(group));
    } else {
      rest.insert(rest.end(), group.begin(), group.end());
    }
  }
  for (std::vector<std::size_t>& group : Neighbourhoods(sizes, std::move(rest))) {
    calls.push_back(std::move(group));
  }
  std::vector<PieceList> groups;
  for (const std::vector<std::size_t>& group : calls) {
    cl::Paths paths;
    Box box = NoBox;
    for (std::size_t i : group) {
      box = Join(box, sizes[i].box);
      for (cl::Path& ring : units[i]) paths.push_back(std::move(ring));
    }
    PieceList pieces;
    UniteInto(std::move(paths), box, rule, pieces);
    groups.push_back(std::move(pieces));
  }
  return MergeAll(std::move(groups), rule);
}

std::vector<cl::Paths> Components(cl::Paths rings) {
  std::vector<Box> boxes;
  boxes.reserve(rings.size());
  for (const cl::Path& ring : rings) boxes.push_back(BoxOf(cl::Paths{ring}));
  std::vector<cl::Paths> out;
  for (const std::vector<std::size_t>& group : Connected(boxes)) {
    cl::Paths& paths = out.emplace_back();
    for (std::size_t i : group) paths.push_back(std::move(rings[i]));
  }
  return out;
}

PieceList OffsetPieces(PieceList pieces, double delta, cl::JoinType join, double miterLimit,
                       double arcTolerance) {
  std::vector<Unit> sizes;
  sizes.reserve(pieces.size());
  for (const Piece& piece : pieces) sizes.push_back({piece.box, PointCount(piece.rings)});
  // Pieces do not overlap, so each neighbourhood is offset apart and the results united: a
  // grown area is the union of its pieces grown, a shrunk one their shrunk pieces.
  std::vector<PieceList> groups;
  for (const std::vector<std::size_t>& group : Neighbourhoods(sizes)) {
    cl::Paths paths;
    Box box = NoBox;
    for (std::size_t i : group) {
      box = Join(box, sizes[i].box);
      for (cl::Path& ring : pieces[i].rings) paths.push_back(std::move(ring));
    }
    const bool turned = Wide(box);
    if (turned) Turn(paths);
    cl::ClipperOffset offset(miterLimit, arcTolerance);
    offset.AddPaths(paths, join, cl::etClosedPolygon);
    cl::PolyTree tree;
    offset.Execute(tree, delta);
    PieceList grown;
    TakeTree(tree, turned, grown);
    groups.push_back(std::move(grown));
  }
  return MergeAll(std::move(groups), cl::pftNonZero);
}

}  // namespace kerf::model::merge
