// The arc element and its three-point construction; see arc_ele.h.
#include "model/arc_ele.h"

#include <algorithm>
#include <cmath>

#include "model/archive.h"
#include "model/circle_ele.h"
#include "model/element_draw.h"
#include "model/geometry.h"
#include "model/path_sink.h"
#include "model/rect_ops.h"
#include "model/shape_paths.h"

namespace kerf::model {

namespace {

constexpr double TwoPi = 6.2831855;  // the construction's single-precision 2 pi
constexpr double RadToDeg = 57.29578121995553;

double AngleAbout(FPoint centre, FPoint p) {
  const double a =
      std::atan2(static_cast<double>(p.y) - centre.y, static_cast<double>(p.x) - centre.x);
  return a < 0.0 ? a + TwoPi : a;
}

// The radians per degree that ArcPoint converts with (a little less than pi / 180, so the
// axis directions of the path lie a hair past 90, 180, ... degrees).
constexpr double PathDegToRad = 0.017453292;
constexpr double HalfPi = 1.5707963267948966;

// Whether step i of the arc path (at start + 2i degrees) is below the end, as the path's
// own loop decides it.
bool StepInside(float startDeg, double limit, int i) {
  return static_cast<double>(startDeg) + 2.0 * i < limit;
}

// The number of 2-degree steps the arc path takes before its end point, without the trig.
int ArcStepCount(float startDeg, float endDeg) {
  const double limit = static_cast<double>(endDeg) - 1.0;
  if (!StepInside(startDeg, limit, 0)) return 0;
  const double guess = std::ceil((limit - startDeg) / 2.0);
  int n = static_cast<int>(std::clamp(guess, 1.0, static_cast<double>(MaxArcSteps)));
  // The guess may be off by one either way through rounding: settle it by the path's test.
  while (n > 1 && !StepInside(startDeg, limit, n - 1)) --n;
  while (n < MaxArcSteps && StepInside(startDeg, limit, n)) ++n;
  return n;
}

// Uniting point boxes, as RecalcBounds did point by point (the order matters only for
// ties, and candidates are visited in path order).
void UnitePoint(FRect& box, FPoint p) {
  Unite(box, FRect{p.x, p.y, p.x, p.y});
}

}  // namespace

// Along the stepped path x and y are monotone between the axis directions (multiples of 90
// degrees in the path's own degree measure), so an extreme lies at an end of the path or at
// a step next to an axis direction. The steps taken are the two on each side of every axis
// direction the path passes (two cover any rounding in locating them), each computed by
// ArcPoint exactly as the path computes it, and visited in path order so that ties resolve
// as they would point by point. Non-finite or absurd input, or a path wound round so often
// that this would save nothing, takes every step.
FRect ArcPathBounds(FPoint centre, float radius, float startDeg, float endDeg) {
  FRect box = EmptyRect;
  if (radius == 0.0f) return box;
  const int steps = ArcStepCount(startDeg, endDeg);
  int next = 0;  // the first step not yet united
  auto uniteSteps = [&](double from, double to) {
    const int last = static_cast<int>(std::clamp(to, -1.0, steps - 1.0));
    for (int i = std::max(next, static_cast<int>(std::clamp(from, 0.0, 1.0 * steps))); i <= last;
         ++i) {
      UnitePoint(box, ArcPoint(centre, radius, static_cast<double>(startDeg) + 2.0 * i));
    }
    next = std::max(next, last + 1);
  };
  const double first = startDeg;
  const double lastStep = first + 2.0 * (steps - 1);
  // Past a billion degrees the radians of neighbouring steps blur in rounding; only a
  // damaged file gets there.
  const bool tame = std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(radius) &&
                    std::isfinite(endDeg) && std::fabs(first) < 1e9 && std::fabs(lastStep) < 1e9;
  const double lowTurn = std::floor(first * PathDegToRad / HalfPi);
  const double highTurn = std::ceil(lastStep * PathDegToRad / HalfPi);
  const double turns = highTurn - lowTurn;
  if (tame && turns < steps / 4.0) {
    uniteSteps(0, 0);
    for (int j = 0; j <= static_cast<int>(turns); ++j) {
      const double axis = (lowTurn + j) * HalfPi / PathDegToRad;
      const double nearest = std::floor((axis - first) / 2.0);
      uniteSteps(nearest - 1.0, nearest + 2.0);
    }
    uniteSteps(steps - 1.0, steps - 1.0);
  } else {
    uniteSteps(0, steps - 1.0);
  }
  UnitePoint(box, ArcPoint(centre, radius, endDeg));
  return box;
}

std::unique_ptr<CElement> CArcEle::CreateEmpty() const {
  return std::make_unique<CArcEle>();
}

void CArcEle::Serialize(ArchiveWriter& archive) const {
  CElement::Serialize(archive);
  archive.WriteFloat(radius);
  archive.WriteFloat(startAngle);
  archive.WriteFloat(endAngle);
}

void CArcEle::Serialize(ArchiveReader& archive) {
  CElement::Serialize(archive);
  radius = archive.ReadFloat();
  startAngle = archive.ReadFloat();
  endAngle = archive.ReadFloat();
}

void CArcEle::SetCentre(float x, float y) {
  SetFirstPoint(*this, x, y);
}

FPoint CArcEle::GetCentre() const {
  return points.empty() ? FPoint{} : points[0];
}

void CArcEle::GetPath(CPointArray& out) const {
  if (points.empty()) return;
  AppendArcPath(points[0], radius, startAngle, endAngle, out);
}

void CArcEle::EndPoints(FPoint out[3]) const {
  const FPoint c = GetCentre();
  out[0] = ArcPoint(c, radius, startAngle);
  out[1] = ArcPoint(c, radius, (static_cast<double>(startAngle) + endAngle) / 2.0);
  out[2] = ArcPoint(c, radius, endAngle);
}

bool CArcEle::SetFromThreePoints(FPoint a, FPoint b, FPoint c) {
  if (Near(b, c, 0.005f)) return false;
  const FPoint midAB{static_cast<float>((static_cast<double>(a.x) + b.x) / 2.0),
                     static_cast<float>((static_cast<double>(a.y) + b.y) / 2.0)};
  const FPoint midBC{static_cast<float>((static_cast<double>(b.x) + c.x) / 2.0),
                     static_cast<float>((static_cast<double>(b.y) + c.y) / 2.0)};
  FPoint ab1, ab2, bc1, bc2, centre;
  PerpendicularPoints(a, b, midAB, 1000.0f, ab1, ab2);
  PerpendicularPoints(b, c, midBC, 1000.0f, bc1, bc2);
  if (IntersectLines(ab1, ab2, bc1, bc2, centre) != LineMeet::Point) return false;

  const double ta = AngleAbout(centre, a);
  const double tb = AngleAbout(centre, b);
  const double tc = AngleAbout(centre, c);
  const bool clockwise = (ta <= tc && tc <= tb && ta < tb) || (tb <= ta && (ta <= tc || tc <= tb));

  points.assign(1, centre);
  radius = static_cast<float>(Distance(centre, a));
  if (clockwise) {
    startAngle = static_cast<float>(tc * RadToDeg);
    endAngle = static_cast<float>(ta * RadToDeg);
    points.insert(points.end(), {c, b, a});
  } else {
    startAngle = static_cast<float>(ta * RadToDeg);
    endAngle = static_cast<float>(tc * RadToDeg);
    points.insert(points.end(), {a, b, c});
  }
  if (startAngle > endAngle) endAngle += 360.0f;
  return true;
}

void CArcEle::Clear() {
  CElement::Clear();
  radius = startAngle = endAngle = 0.0f;
}

void CArcEle::Scale(float factor) {
  MultiplyPoints(factor);
  radius = static_cast<float>(static_cast<double>(radius) * factor);
  RecalcBounds();
}

int CArcEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  if (points.empty()) return 0;
  FPoint ends[3];
  EndPoints(ends);
  nodes.push_back({NodeVertex, ends[0].x, ends[0].y});
  nodes.push_back({NodeSize, ends[1].x, ends[1].y});
  nodes.push_back({NodeVertex, ends[2].x, ends[2].y});
  return 3;
}

bool CArcEle::MoveNode(int index, float x, float y) {
  if (index < 0 || index > 3 || points.empty()) return false;
  // The node list is rebuilt from the angles first, as listing the nodes would, so that
  // the edit starts from the arc as it is drawn even after a rotation moved P1 ... P3.
  FPoint ends[3];
  EndPoints(ends);
  points.resize(1);
  points.insert(points.end(), ends, ends + 3);
  if (index < 3) ends[index] = {x, y};
  SetFromThreePoints(ends[0], ends[1], ends[2]);
  RecalcBounds();
  return true;
}

bool CArcEle::HitTest(FPoint point, float tolerance) const {
  if (points.empty()) return false;
  const FPoint c = points[0];
  const double alpha =
      std::atan2(static_cast<double>(point.y) - c.y, static_cast<double>(point.x) - c.x) * RadToDeg;
  const double d = Distance(c, point);
  const bool onCircle =
      radius - static_cast<double>(tolerance) < d && d < radius + static_cast<double>(tolerance);
  const double lo = static_cast<double>(startAngle) - 1.0;
  const double hi = static_cast<double>(endAngle) + 1.0;
  if (lo <= alpha && alpha <= hi && onCircle) return true;
  const double turned = alpha + 360.0;
  if (turned < lo || turned > hi) return false;
  return onCircle;
}

void CArcEle::CopyFrom(const CElement& source) {
  CopyBaseFrom(source);
  if (const auto* arc = dynamic_cast<const CArcEle*>(&source)) {
    radius = arc->radius;
    startAngle = arc->startAngle;
    endAngle = arc->endAngle;
  }
}

void CArcEle::RecalcBounds() {
  bounds = points.empty() ? EmptyRect : ArcPathBounds(points[0], radius, startAngle, endAngle);
}

void CArcEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  CPointArray path;
  GetPath(path);
  DrawStroke(*this, context, colorOverride, std::span<const FPoint>(path));
}

void CArcEle::CutPaths(CPathSink& sink) const {
  CPointArray path;
  GetPath(path);
  if (path.size() > 1) sink.CutPath(path, lineType);
}

ElementProperties CArcEle::Properties() const {
  const FPoint centre = GetCentre();
  return {PairProperty(PropertyKind::Centre, centre.x, centre.y),
          SingleProperty(PropertyKind::Radius, radius),
          SingleProperty(PropertyKind::StartAngle, startAngle),
          SingleProperty(PropertyKind::EndAngle, endAngle)};
}

void CArcEle::SetProperties(const ElementProperties& values, int) {
  SetCentre(PropertyValue(values, 0), PropertyValue(values, 0, true));
  radius = PropertyValue(values, 1);
  startAngle = PropertyValue(values, 2);
  endAngle = PropertyValue(values, 3);
}

}  // namespace kerf::model
