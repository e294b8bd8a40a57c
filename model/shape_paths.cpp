// Paths of the round shapes; see shape_paths.h.
#include "model/shape_paths.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/geometry.h"

namespace kerf::model {

namespace {

// The arc path's own conversion factor (single precision degrees to radians).
constexpr double ArcDegToRad = 0.017453292;

// The cosines and sines of 0, 2, ... 360 degrees, the same for every circle and ellipse:
// computed once (at run time, by the same library calls as before, so every point stays
// bit for bit what it was) instead of 181 times for every shape drawn, bounded or cut.
struct RoundSteps {
  // Entry i belongs to 2 * i degrees: entry 45 is 90 degrees, entry 180 the full turn.
  std::array<double, 181> cos;
  std::array<double, 181> sin;
};

const RoundSteps& Steps() {
  // A local static is built once, on the first call, even when several threads arrive together;
  // the reference stays good afterwards.
  static const RoundSteps steps = [] {
    RoundSteps s{};
    for (int i = 0; i <= 180; ++i) {
      const double a = 2.0 * i * DegToRad;
      s.cos[i] = std::cos(a);
      s.sin[i] = std::sin(a);
    }
    return s;
  }();
  return steps;
}

void WriteRound(FPoint centre, float rx, float ry, RoundPath& out) {
  const RoundSteps& steps = Steps();
  // Each point reads the table entry of its own index, so RoundPath must not hold more than 181
  // points.
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = {static_cast<float>(centre.x + rx * steps.cos[i]),
              static_cast<float>(centre.y + ry * steps.sin[i])};
  }
}

void Append(std::span<const FPoint> path, CPointArray& out) {
  out.insert(out.end(), path.begin(), path.end());
}

}  // namespace

std::span<const FPoint> CirclePath(FPoint centre, float radius, RoundPath& out) {
  if (radius == 0.0f) return {};
  WriteRound(centre, radius, radius, out);
  // The span views out, so it is valid only while out lives and keeps its contents.
  return out;
}

std::span<const FPoint> EllipsePath(FPoint centre, float radiusX, float radiusY, float rotation,
                                    RoundPath& out) {
  if (radiusX == 0.0f || radiusY == 0.0f) return {};
  WriteRound(centre, radiusX, radiusY, out);
  RotatePoints(out.data(), static_cast<int>(out.size()), centre, rotation);
  return out;
}

void AppendCirclePath(FPoint centre, float radius, CPointArray& out) {
  RoundPath path;
  Append(CirclePath(centre, radius, path), out);
}

void AppendEllipsePath(FPoint centre, float radiusX, float radiusY, float rotation,
                       CPointArray& out) {
  RoundPath path;
  Append(EllipsePath(centre, radiusX, radiusY, rotation, path), out);
}

FPoint ArcPoint(FPoint centre, float radius, double degrees) {
  const double a = degrees * ArcDegToRad;
  return {static_cast<float>(centre.x + radius * std::cos(a)),
          static_cast<float>(centre.y + radius * std::sin(a))};
}

void AppendArcPath(FPoint centre, float radius, float startDeg, float endDeg, CPointArray& out) {
  if (radius == 0.0f) return;
  for (int i = 0; i < MaxArcSteps; ++i) {
    const double a = startDeg + 2.0 * i;
    // Stopping one degree early keeps the exact end point from crowding the last step: 0 to 5
    // degrees gives 0, 2 and then 5. An endDeg not above startDeg gives the end point alone.
    if (!(a < static_cast<double>(endDeg) - 1.0)) break;
    out.push_back(ArcPoint(centre, radius, a));
  }
  out.push_back(ArcPoint(centre, radius, endDeg));
}

std::vector<CPointArray> RoundRectOutline(std::span<const FPoint> corners, float radius) {
  std::vector<CPointArray> pieces;
  if (corners.size() < 3) {
    pieces.emplace_back(corners.begin(), corners.end());
    return pieces;
  }
  const FPoint p0 = corners[0];
  const FPoint p2 = corners[2];
  const float loX = std::min(p0.x, p2.x), loY = std::min(p0.y, p2.y);
  const float hiX = std::max(p0.x, p2.x), hiY = std::max(p0.y, p2.y);
  const float r = radius;
  const double twoR = 2.0 * r;
  // Both sides must be longer than two radii, or no straight part would be left: a 4 by 3 box with
  // radius 1.5 keeps its plain corners. The negated form sends a NaN the same way.
  if (!(static_cast<double>(hiX) - loX > twoR && static_cast<double>(hiY) - loY > twoR)) {
    pieces.emplace_back(corners.begin(), corners.end());
    return pieces;
  }
  auto segment = [&pieces](float ax, float ay, float bx, float by) {
    pieces.push_back({FPoint{ax, ay}, FPoint{bx, by}});
  };
  // With a radius of zero AppendArcPath adds nothing, so the arc pieces are present but empty.
  auto arc = [&pieces, r](float cx, float cy, float from, float to) {
    CPointArray piece;
    AppendArcPath({cx, cy}, r, from, to, piece);
    pieces.push_back(std::move(piece));
  };
  // The pieces run once around the box, each starting where the one before ends. For a 4 by 3 box
  // at the origin with radius 0.5 the first goes from (0.5, 0) to (3.5, 0).
  segment(loX + r, loY, hiX - r, loY);
  // The end is written as 360, not 0, because AppendArcPath only steps upwards.
  arc(hiX - r, loY + r, 270.0f, 360.0f);
  segment(hiX, loY + r, hiX, hiY - r);
  arc(hiX - r, hiY - r, 0.0f, 90.0f);
  segment(hiX - r, hiY, loX + r, hiY);
  arc(loX + r, hiY - r, 90.0f, 180.0f);
  segment(loX, hiY - r, loX, loY + r);
  arc(loX + r, loY + r, 180.0f, 270.0f);
  return pieces;
}

}  // namespace kerf::model
