// Polygon operations over Clipper: rings are scaled to integers, handed to Clipper (whole
// areas by neighbourhoods, through polygon_merge), and its results simplified and scaled back.
#include "model/polygon_ops.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "model/polygon_merge.h"

namespace kerf::model {
namespace {

namespace cl = ClipperLib;

// Integer steps per centimetre: 0.001 mm is 100 steps.
constexpr double Scale = 1.0e5;

// The check comes before any rounding, since std::llround has no defined result for NaN or for
// values beyond 64 bits. At the limit, 1e7 cm times 1e5 steps is 1e12, which a double still holds
// exactly.
bool InRange(double v) {
  return std::isfinite(v) && std::abs(v) <= MaxPolygonCoordinate;
}

// False when a point is out of range; the path is then incomplete and must not be used.
bool ToPath(const CPointArray& points, cl::Path& out) {
  out.clear();
  out.reserve(points.size());
  for (const FPoint p : points) {
    if (!InRange(p.x) || !InRange(p.y)) return false;
    // Rounding, not truncating, matters because floats sit slightly off their decimal value: 1.234
    // cm is stored just below 1.234 and scales to about 123399.997, which rounds to 123400 but
    // would truncate to 123399.
    out.emplace_back(std::llround(static_cast<double>(p.x) * Scale),
                     std::llround(static_cast<double>(p.y) * Scale));
  }
  return true;
}

// One refused point refuses the whole set, so no operation runs on partial input. Rings keep their
// positions, empty ones included.
std::optional<cl::Paths> ToPaths(const std::vector<CPointArray>& rings) {
  cl::Paths out(rings.size());
  for (std::size_t i = 0; i < rings.size(); ++i) {
    if (!ToPath(rings[i], out[i])) return std::nullopt;
  }
  return out;
}

cl::PolyFillType ToFill(FillRule rule) {
  return rule == FillRule::EvenOdd ? cl::pftEvenOdd : cl::pftNonZero;
}

// Squared distance from p to the segment a b, in integer steps (as double).
double SegmentDistance2(const cl::IntPoint& p, const cl::IntPoint& a, const cl::IntPoint& b) {
  // Differences are taken as integers, so they are exact, and only then become doubles. The
  // products below could overflow 64 bits: two spans of 1e12 steps multiply to 1e24.
  const double dx = static_cast<double>(b.X - a.X);
  const double dy = static_cast<double>(b.Y - a.Y);
  const double px = static_cast<double>(p.X - a.X);
  const double py = static_cast<double>(p.Y - a.Y);
  const double len2 = dx * dx + dy * dy;
  // When a and b coincide there is no direction to project on; t stays 0 and the result is the
  // distance to a.
  double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0.0;
  // Clamping measures to the nearer end when p projects past the segment. With a (0,0), b (10,0)
  // and p (13,4), t is 1.3, becomes 1, and the result is 3² + 4² = 25.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double ex = px - t * dx;
  const double ey = py - t * dy;
  return ex * ex + ey * ey;
}

// Douglas-Peucker between path[first] and path[last] (both kept): marks the points to keep,
// so every dropped point lies within the tolerance of the segment that replaces it.
void MarkKept(const cl::Path& path, std::size_t first, std::size_t last, double tol2,
              std::vector<char>& keep) {
  // Pending spans sit on a heap-held stack instead of in recursion, so a path with very many
  // points cannot exhaust the call stack.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{first, last}};
  while (!spans.empty()) {
    const auto [a, b] = spans.back();
    spans.pop_back();
    // A span with no inner points leaves this at -1, which never exceeds the squared tolerance, so
    // the span ends there.
    double worst = -1;
    std::size_t at = a;
    for (std::size_t i = a + 1; i < b; ++i) {
      // The modulo serves closed rings, whose last span ends at index path.size() and so means
      // point 0. For open paths b is always a real index and is unchanged.
      const double d2 = SegmentDistance2(path[i], path[a], path[b % path.size()]);
      if (d2 > worst) worst = d2, at = i;
    }
    // A point exactly at the tolerance is dropped. Otherwise the farthest point lies strictly
    // between a and b, so both new spans are shorter and the loop ends.
    if (worst > tol2) {
      keep[at] = 1;
      spans.emplace_back(a, at);
      spans.emplace_back(at, b);
    }
  }
}

// Needs one keep entry per path point.
Polyline ToPoints(const cl::Path& path, const std::vector<char>& keep) {
  Polyline out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!keep[i]) continue;
    const FPoint p{static_cast<float>(static_cast<double>(path[i].X) / Scale),
                   static_cast<float>(static_cast<double>(path[i].Y) / Scale)};
    // Points distinct on the integer grid can become the same float: near 1000 cm neighbouring
    // floats are about 6 steps apart. Comparing after the conversion keeps such repeats out.
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  }
  return out;
}

// A closed ring is split at its first point and at the point farthest from it, and both
// halves simplified; a ring left with fewer than three points is dropped.
void AppendRing(const cl::Path& path, double tolerance, Rings& out) {
  const std::size_t n = path.size();
  if (n < 3) return;
  std::size_t far = 0;
  // Starting below zero makes far at least 1 even if all points coincide, so the two spans always
  // begin at different indices.
  double farthest = -1;
  for (std::size_t i = 1; i < n; ++i) {
    const double dx = static_cast<double>(path[i].X - path[0].X);
    const double dy = static_cast<double>(path[i].Y - path[0].Y);
    if (dx * dx + dy * dy > farthest) farthest = dx * dx + dy * dy, far = i;
  }
  std::vector<char> keep(n, 0);
  keep[0] = keep[far] = 1;
  // Squared and in steps, to match SegmentDistance2: 0.001 cm is 100 steps, giving 10000.
  const double tol2 = tolerance * Scale * tolerance * Scale;
  MarkKept(path, 0, far, tol2, keep);
  MarkKept(path, far, n, tol2, keep);  // index n wraps to the first point
  Ring ring = ToPoints(path, keep);
  // ToPoints only merges neighbours within the list, so the closing pair, last against first, is
  // checked here; a Ring must not repeat its first point.
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  // A sliver whose points all lie within tolerance of the line from point 0 to the far point keeps
  // just those two and disappears.
  if (ring.size() >= 3) out.push_back(std::move(ring));
}

// Both ends stay, so a clipped piece still reaches the boundary that cut it. A piece so short that
// its ends become one float point is dropped.
void AppendPolyline(const cl::Path& path, double tolerance, std::vector<Polyline>& out) {
  if (path.size() < 2) return;
  std::vector<char> keep(path.size(), 0);
  keep.front() = keep.back() = 1;
  MarkKept(path, 0, path.size() - 1, tolerance * Scale * tolerance * Scale, keep);
  Polyline line = ToPoints(path, keep);
  if (line.size() >= 2) out.push_back(std::move(line));
}

Rings ToRings(const cl::Paths& paths, double tolerance) {
  Rings out;
  out.reserve(paths.size());
  for (const cl::Path& path : paths) AppendRing(path, tolerance, out);
  return out;
}

// Runs one Clipper call over everything, with each area read under its own fill rule. The result
// is a flat list of rings, not grouped into pieces.
std::optional<Rings> Combine(cl::ClipType type, const PolygonSet& a, const PolygonSet* b,
                             double tolerance) {
  const auto subject = ToPaths(a.rings);
  const auto clip = b ? ToPaths(b->rings) : std::optional<cl::Paths>(cl::Paths{});
  if (!subject || !clip) return std::nullopt;
  cl::Clipper clipper;
  clipper.AddPaths(*subject, cl::ptSubject, true);
  clipper.AddPaths(*clip, cl::ptClip, true);
  cl::Paths result;
  clipper.Execute(type, result, ToFill(a.rule), ToFill(b ? b->rule : a.rule));
  return ToRings(result, tolerance);
}

// Negative distances pass, since areas may shrink. The tolerance must be positive because it also
// serves as Clipper's arc tolerance, where zero or less selects Clipper's own default.
bool UsableDistance(double distance, double tolerance) {
  return InRange(distance) && std::isfinite(tolerance) && tolerance > 0;
}

// Clipper hands the pieces of open paths in either direction; this finds each piece's
// source again to turn it back. A piece's inner points are source points; a piece without
// any lies within one source segment.
class SourceSegments {
 public:
  // Indexes the source twice: by vertex, for pieces that contain one, and by left edge, for pieces
  // within a single segment. The paths are held by reference and must outlive this object
  // unchanged.
  explicit SourceSegments(const cl::Paths& paths) : paths_(paths) {
    for (std::size_t p = 0; p < paths.size(); ++p) {
      for (std::size_t i = 0; i < paths[p].size(); ++i) {
        // A multimap, because paths may share a vertex or one path may pass the same point twice;
        // Reversed tries every match.
        vertices_.emplace(Key(paths[p][i]), Where{p, i});
        if (i + 1 < paths[p].size()) {
          const cl::IntPoint a = paths[p][i], b = paths[p][i + 1];
          byMinX_.push_back({std::min(a.X, b.X), p, i});
          widest_ = std::max(widest_, std::abs(b.X - a.X));
        }
      }
    }
    std::sort(byMinX_.begin(), byMinX_.end(),
              [](const Segment& s, const Segment& t) { return s.minX < t.minX; });
  }

  // True when the piece runs against its source path.
  bool Reversed(const cl::Path& piece) const {
    // The point before a shared vertex tells the direction. For source (0,0), (10,0), (10,10) and
    // piece (10,4), (10,0), (3,0), the piece's second point is vertex 1 and its first lies on the
    // segment leaving that vertex, so it runs backwards.
    if (piece.size() >= 3) {
      const auto [first, last] = vertices_.equal_range(Key(piece[1]));
      for (auto it = first; it != last; ++it) {
        const cl::Path& path = paths_[it->second.path];
        const std::size_t i = it->second.index;
        if (i > 0 && Near(piece[0], path[i - 1], path[i])) return false;
        if (i + 1 < path.size() && Near(piece[0], path[i], path[i + 1])) return true;
      }
      return false;
    }
    // The midpoint is tested rather than an end, because an end may also touch a neighbouring
    // segment. Halving loses less than a step per axis, which Near's allowance absorbs.
    const cl::IntPoint mid{(piece[0].X + piece[1].X) / 2, (piece[0].Y + piece[1].Y) / 2};
    auto it = std::upper_bound(byMinX_.begin(), byMinX_.end(), mid.X,
                               [](cl::cInt x, const Segment& s) { return x < s.minX; });
    // Walks left from the last segment starting at or before mid.X.
    while (it != byMinX_.begin()) {
      --it;
      // Anything starting this far left ends before mid.X even at the greatest width, and sorting
      // puts the rest further left still. With widest_ 100 and mid.X 500, the search stops below
      // 400.
      if (it->minX < mid.X - widest_) break;
      const cl::Path& path = paths_[it->path];
      const cl::IntPoint a = path[it->index], b = path[it->index + 1];
      if (!Near(mid, a, b)) continue;
      // The sign of the dot product compares directions: source (0,0) to (10,0) with piece (7,0)
      // to (3,0) gives 10 × -4 = -40, so reversed. Doubles are used because the integer products
      // could overflow.
      const double along =
          static_cast<double>(b.X - a.X) * static_cast<double>(piece[1].X - piece[0].X) +
          static_cast<double>(b.Y - a.Y) * static_cast<double>(piece[1].Y - piece[0].Y);
      return along < 0;
    }
    return false;
  }

 private:
  struct Where {
    std::size_t path, index;
  };
  struct Segment {
    cl::cInt minX;
    std::size_t path, index;
  };
  // The standard library has no hash for pairs. Collisions cost only time, since the map still
  // compares full keys.
  struct KeyHash {
    std::size_t operator()(const std::pair<cl::cInt, cl::cInt>& k) const {
      return std::hash<cl::cInt>()(k.first) * 31 + std::hash<cl::cInt>()(k.second);
    }
  };
  static std::pair<cl::cInt, cl::cInt> Key(const cl::IntPoint& p) { return {p.X, p.Y}; }
  // Intersections are rounded to the grid, so "on the segment" allows two steps.
  static bool Near(const cl::IntPoint& p, const cl::IntPoint& a, const cl::IntPoint& b) {
    return SegmentDistance2(p, a, b) <= 4.0;
  }

  const cl::Paths& paths_;
  std::unordered_multimap<std::pair<cl::cInt, cl::cInt>, Where, KeyHash> vertices_;
  std::vector<Segment> byMinX_;
  cl::cInt widest_ = 0;
};

// The outer ring goes first and decides: if it simplifies away, its holes go too, so the first
// ring of every entry in out is an outer one. A vanished hole is merely left out.
void AppendPiece(const merge::Piece& piece, double tolerance, std::vector<Rings>& out) {
  Rings rings;
  AppendRing(piece.rings.front(), tolerance, rings);
  if (rings.empty()) return;
  for (std::size_t i = 1; i < piece.rings.size(); ++i) AppendRing(piece.rings[i], tolerance, rings);
  out.push_back(std::move(rings));
}

std::vector<Rings> ToPieces(const merge::PieceList& pieces, double tolerance) {
  std::vector<Rings> out;
  out.reserve(pieces.size());
  for (const merge::Piece& piece : pieces) AppendPiece(piece, tolerance, out);
  return out;
}

// The grouping by piece is lost here; only a ring's orientation still tells a boundary from a
// hole.
Rings ToRings(const merge::PieceList& pieces, double tolerance) {
  Rings out;
  for (const merge::Piece& piece : pieces) {
    for (const cl::Path& ring : piece.rings) AppendRing(ring, tolerance, out);
  }
  return out;
}

// An area as pieces. Under even-odd each ring counts apart (parities add up); under nonzero
// a ring may cancel another's winding, so only rings whose boxes lie apart are united apart.
std::optional<merge::PieceList> PiecesOf(const PolygonSet& area) {
  auto paths = ToPaths(area.rings);
  if (!paths) return std::nullopt;
  std::vector<cl::Paths> units;
  if (area.rule == FillRule::EvenOdd) {
    units.reserve(paths->size());
    for (cl::Path& ring : *paths) units.push_back(cl::Paths{std::move(ring)});
  } else {
    // For example, a counter-clockwise square winds +1 and a clockwise ring inside it -1, leaving
    // a hole of 0. United apart, the inner ring would count as filled and close the hole, so their
    // meeting boxes keep them in one unit.
    units = merge::Components(std::move(*paths));
  }
  return merge::Unite(std::move(units), ToFill(area.rule));
}

// Oriented areas (see PiecesOfAreas) as pieces: each area is a unit of its own.
std::optional<merge::PieceList> PiecesOf(std::span<const Rings> areas) {
  std::vector<cl::Paths> units;
  units.reserve(areas.size());
  for (const Rings& area : areas) {
    // Empty areas add no unit, and overlapping areas merge, so the resulting pieces do not
    // correspond to the input areas by index.
    if (area.empty()) continue;
    auto paths = ToPaths(area);
    if (!paths) return std::nullopt;
    units.push_back(std::move(*paths));
  }
  // Where two areas overlap the winding is 2, which nonzero still fills; even-odd would cut the
  // overlap out.
  return merge::Unite(std::move(units), cl::pftNonZero);
}

// Distance and tolerance are lengths and are scaled to steps, so 0.05 cm becomes 5000. The miter
// limit is a ratio of the distance and is passed as it is.
merge::PieceList OffsetOf(merge::PieceList pieces, double distance, OffsetCorners corners,
                          double tolerance) {
  return merge::OffsetPieces(std::move(pieces), distance * Scale,
                             corners.style == CornerStyle::Round ? cl::jtRound : cl::jtMiter,
                             corners.miterLimit, tolerance * Scale);
}

}  // namespace

std::optional<Rings> Union(const PolygonSet& area, double tolerance) {
  const auto pieces = PiecesOf(area);
  if (!pieces) return std::nullopt;
  return ToRings(*pieces, tolerance);
}

// Two areas may carry different fill rules, while merge::Unite takes one for all its units, so
// this goes through Combine.
std::optional<Rings> Union(const PolygonSet& a, const PolygonSet& b, double tolerance) {
  return Combine(cl::ctUnion, a, &b, tolerance);
}

std::optional<Rings> Intersection(const PolygonSet& a, const PolygonSet& b, double tolerance) {
  return Combine(cl::ctIntersection, a, &b, tolerance);
}

std::optional<Rings> Difference(const PolygonSet& a, const PolygonSet& b, double tolerance) {
  return Combine(cl::ctDifference, a, &b, tolerance);
}

std::optional<std::vector<Polyline>> ClipPaths(const std::vector<Polyline>& paths,
                                               const PolygonSet& area, KeepPieces keep,
                                               double tolerance) {
  const auto subject = ToPaths(paths);
  const auto clip = ToPaths(area.rings);
  if (!subject || !clip) return std::nullopt;
  cl::Clipper clipper;
  // The false marks these paths as open. Clipper accepts open paths only as subjects and returns
  // them only through a PolyTree, hence the tree below.
  clipper.AddPaths(*subject, cl::ptSubject, false);
  clipper.AddPaths(*clip, cl::ptClip, true);
  cl::PolyTree tree;
  clipper.Execute(keep == KeepPieces::Inside ? cl::ctIntersection : cl::ctDifference, tree,
                  cl::pftNonZero, ToFill(area.rule));
  cl::Paths pieces;
  cl::OpenPathsFromPolyTree(tree, pieces);
  const SourceSegments sources(*subject);
  std::vector<Polyline> out;
  out.reserve(pieces.size());
  for (cl::Path& piece : pieces) {
    // Direction is settled before simplifying, because Reversed looks up exact integer vertices
    // that AppendPolyline may drop. The size test guards its reads of the first two points.
    if (piece.size() >= 2 && sources.Reversed(piece)) std::reverse(piece.begin(), piece.end());
    AppendPolyline(piece, tolerance, out);
  }
  return out;
}

std::optional<Rings> Offset(const PolygonSet& area, double distance, OffsetCorners corners,
                            double tolerance) {
  if (!UsableDistance(distance, tolerance)) return std::nullopt;
  // Clipper offsets rings by their orientation, so they are first made one simple,
  // oriented area under the caller's rule.
  auto pieces = PiecesOf(area);
  if (!pieces) return std::nullopt;
  return ToRings(OffsetOf(std::move(*pieces), distance, corners, tolerance), tolerance);
}

std::optional<std::vector<Rings>> OffsetAreas(std::span<const Rings> areas, double distance,
                                              OffsetCorners corners, double tolerance) {
  if (!UsableDistance(distance, tolerance)) return std::nullopt;
  auto pieces = PiecesOf(areas);
  if (!pieces) return std::nullopt;
  return ToPieces(OffsetOf(std::move(*pieces), distance, corners, tolerance), tolerance);
}

std::optional<Rings> OffsetPaths(const std::vector<Polyline>& paths, double distance,
                                 OffsetCorners corners, double tolerance) {
  // An open path has no interior to shrink, so zero and negative distances are refused here,
  // unlike in Offset.
  if (!UsableDistance(distance, tolerance) || distance <= 0) return std::nullopt;
  const auto lines = ToPaths(paths);
  if (!lines) return std::nullopt;
  const bool round = corners.style == CornerStyle::Round;
  cl::ClipperOffset offset(corners.miterLimit, tolerance * Scale);
  // All lines enter one offset call, so the bands around crossing or neighbouring lines come out
  // united.
  offset.AddPaths(*lines, round ? cl::jtRound : cl::jtMiter,
                  round ? cl::etOpenRound : cl::etOpenSquare);
  cl::Paths result;
  offset.Execute(result, distance * Scale);
  return ToRings(result, tolerance);
}

std::optional<std::vector<Rings>> Pieces(const PolygonSet& area, double tolerance) {
  const auto pieces = PiecesOf(area);
  if (!pieces) return std::nullopt;
  return ToPieces(*pieces, tolerance);
}

std::optional<std::vector<Rings>> PiecesOfAreas(std::span<const Rings> areas, double tolerance) {
  const auto pieces = PiecesOf(areas);
  if (!pieces) return std::nullopt;
  return ToPieces(*pieces, tolerance);
}

double SignedArea(const Ring& ring) {
  double twice = 0;
  const std::size_t n = ring.size();
  // j trails i and starts at the last point, so the implied closing edge is counted first. For an
  // empty ring n - 1 wraps around, but the loop never runs and the area is 0.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    // For (0,0), (1,0), (1,1), (0,1) the terms add up to 2, so the area is 1; in reverse order it
    // is -1.
    twice +=
        static_cast<double>(ring[j].x) * ring[i].y - static_cast<double>(ring[i].x) * ring[j].y;
  }
  return twice / 2;
}

}  // namespace kerf::model
