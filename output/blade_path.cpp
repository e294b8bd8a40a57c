// The drag-knife tip simulation; see blade_path.h.
#include "output/blade_path.h"

#include <algorithm>
#include <cmath>

#include "model/path_sink.h"

namespace kerf::output {

namespace {

using model::FPoint;

// Steps of the axis per offset length: the drag curve's error falls with the step squared.
constexpr double StepsPerOffset = 20.0;

struct Vec {
  double x = 0.0;
  double y = 0.0;
};

Vec ToVec(FPoint p) {
  return {p.x, p.y};
}
FPoint ToPoint(Vec v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
double Length(Vec v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// The tip after the axis moved to `axis`: pulled along the line to the axis until it trails
// by `offset` again. A tip already closer than the offset (the axis turned back on itself)
// stays where it is, as the blade only swivels then.
Vec Drag(Vec tip, Vec axis, double offset) {
  const Vec d{axis.x - tip.x, axis.y - tip.y};
  const double length = Length(d);
  if (length <= offset) return tip;
  return {axis.x - d.x / length * offset, axis.y - d.y / length * offset};
}

// Whether the blade (tip to axis) still points away from the move's direction by more
// than about half a degree.
bool Turning(Vec tip, Vec axis, Vec move, double moveLength) {
  const Vec blade{axis.x - tip.x, axis.y - tip.y};
  const double bladeLength = Length(blade);
  if (bladeLength <= 0.0 || moveLength <= 0.0) return false;
  const double cross = (blade.x * move.y - blade.y * move.x) / (bladeLength * moveLength);
  const double dot = (blade.x * move.x + blade.y * move.y) / (bladeLength * moveLength);
  return std::fabs(cross) > 0.01 || dot < 0.0;
}

class TipCollector : public model::CPathSink {
 public:
  explicit TipCollector(float offset) : offset_(offset) {}
  void CutPath(std::span<const FPoint> points, std::int32_t) override {
    if (points.size() >= 2) paths.push_back(SimulateBladeTip(points, offset_));
  }
  std::vector<model::CPointArray> paths;

 private:
  float offset_;
};

}  // namespace

model::CPointArray SimulateBladeTip(std::span<const FPoint> axisPath, float offset) {
  model::CPointArray tip;
  if (axisPath.empty()) return tip;
  if (!(offset > 0.0f) || !std::isfinite(offset)) return {axisPath.begin(), axisPath.end()};

  const double d = offset;
  const double step = d / StepsPerOffset;
  // The blade starts turned along the first move that goes anywhere; moves to points out of
  // all range are skipped.
  Vec axis = ToVec(axisPath.front());
  Vec current = axis;
  const auto firstMove = std::ranges::find_if(axisPath, [&](FPoint p) {
    const double length = Length({p.x - axis.x, p.y - axis.y});
    return std::isfinite(length) && length > 1e-6;
  });
  if (firstMove != axisPath.end()) {
    const Vec dir{firstMove->x - axis.x, firstMove->y - axis.y};
    const double length = Length(dir);
    current = {axis.x - dir.x / length * d, axis.y - dir.y / length * d};
  }
  tip.push_back(ToPoint(current));
  for (std::size_t i = 1; i < axisPath.size(); ++i) {
    const Vec to = ToVec(axisPath[i]);
    const Vec move{to.x - axis.x, to.y - axis.y};
    const double length = Length(move);
    if (!std::isfinite(length)) continue;
    if (length == 0.0) continue;
    // A blade already trailing straight behind the axis along this move is carried along
    // unturned: the whole move is one step.
    const bool aligned =
        !Turning(current, axis, move, length) &&
        std::fabs(Length({axis.x - current.x, axis.y - current.y}) - d) < 1e-9 * (1.0 + d);
    const int steps =
        aligned ? 1 : std::clamp(static_cast<int>(std::ceil(length / step)), 1, 1'000'000);
    Vec emitted = current;
    for (int k = 1; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const Vec at{axis.x + move.x * t, axis.y + move.y * t};
      current = Drag(current, at, d);
      // While the blade still turns toward the move, the tip draws a curve: keep points of
      // it; once it trails straight behind the axis, the run to the vertex is a line.
      if (k < steps && Turning(current, at, move, length) &&
          Length({current.x - emitted.x, current.y - emitted.y}) >= d / 8) {
        tip.push_back(ToPoint(current));
        emitted = current;
      }
    }
    axis = to;
    tip.push_back(ToPoint(current));
  }
  return tip;
}

std::vector<model::CPointArray> BladeTipPaths(
    std::span<const std::unique_ptr<model::CElement>> elements, float offset) {
  TipCollector collector(offset);
  for (const auto& element : elements) element->CutPaths(collector);
  return std::move(collector.paths);
}

}  // namespace kerf::output
