// SVG geometry to elements; see svg_shapes.h. Arcs are converted from SVG's endpoint form
// to a centre and a 2x2 matrix over the unit circle, so that any transform maps them
// exactly and a circle stays recognisable after it.
#include "import/svg_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/arc_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/poly_ele.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"

namespace kerf::import::svg {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degrees = 180.0 / Pi;
// Relative difference below which two lengths count as equal (floats hold ~7 digits).
constexpr double SameLength = 1e-6;
constexpr int MaxStepsPerCurve = 100000;

bool Finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

model::FPoint ToFPoint(Vec2 p) {
  return {ToFloat(p.x), ToFloat(p.y)};
}

// Whether every point of the element is finite: a file's absurd numbers leave it out.
bool PointsFinite(const model::CElement& element) {
  return std::all_of(element.points.begin(), element.points.end(),
                     [](model::FPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

bool Near(double a, double b, double scale) {
  return std::abs(a - b) <= SameLength * std::max(1.0, scale);
}

int Steps(double estimate) {
  if (!(estimate < MaxStepsPerCurve)) return MaxStepsPerCurve;  // NaN included
  return std::max(1, static_cast<int>(std::ceil(estimate)));
}

void FlattenCubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double tolerance, std::vector<Vec2>& out) {
  // Uniform steps: the error of n chords is at most 3/4 of the largest second difference
  // over n squared.
  const double d = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                            std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
  const int n = Steps(std::sqrt(0.75 * d / tolerance));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    out.push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
                   b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
  }
}

void FlattenQuadratic(Vec2 p0, Vec2 p1, Vec2 p2, double tolerance, std::vector<Vec2>& out) {
  const double d = std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
  const int n = Steps(std::sqrt(0.25 * d / tolerance));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    out.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                   u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
}

// The ellipse x = c + M (cos t, sin t) for t from theta by delta, in user units.
struct UserArc {
  Vec2 centre;
  double m[4];  // column-major: (m0, m1) is the image of (1, 0), (m2, m3) of (0, 1)
  double theta;
  double delta;
};

// SVG's endpoint form to the centre form (the SVG implementation notes, with radii scaled
// up when they cannot reach). False when the arc is a straight line or nothing.
bool CentreArc(Vec2 from, const PathSegment& s, UserArc& arc) {
  double rx = std::abs(s.rx), ry = std::abs(s.ry);
  if ((from.x == s.end.x && from.y == s.end.y) || rx == 0 || ry == 0) return false;
  const double phi = s.rotation * Pi / 180.0;
  const double cp = std::cos(phi), sp = std::sin(phi);
  const double dx = (from.x - s.end.x) / 2, dy = (from.y - s.end.y) / 2;
  const double x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
  if (s.largeArc == s.sweep) k = -k;
  const double cxp = k * rx * y1 / ry, cyp = -k * ry * x1 / rx;
  arc.centre = {cp * cxp - sp * cyp + (from.x + s.end.x) / 2,
                sp * cxp + cp * cyp + (from.y + s.end.y) / 2};
  const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
  const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
  arc.theta = std::atan2(uy, ux);
  double delta = std::atan2(vy, vx) - arc.theta;
  if (s.sweep && delta < 0) delta += 2 * Pi;
  if (!s.sweep && delta > 0) delta -= 2 * Pi;
  arc.delta = delta;
  arc.m[0] = cp * rx;
  arc.m[1] = sp * rx;
  arc.m[2] = -sp * ry;
  arc.m[3] = cp * ry;
  return std::isfinite(arc.centre.x) && std::isfinite(arc.centre.y) && std::isfinite(delta);
}

// Axes and rotation of the ellipse x = M (cos t, sin t): from the eigenvectors of M Mᵀ.
void EllipseAxes(const double m[4], double& rx, double& ry, double& rotation) {
  const double a = m[0] * m[0] + m[2] * m[2];
  const double b = m[0] * m[1] + m[2] * m[3];
  const double c = m[1] * m[1] + m[3] * m[3];
  rotation = 0.5 * std::atan2(2 * b, a - c);
  const double cr = std::cos(rotation), sr = std::sin(rotation);
  rx = std::sqrt(std::max(0.0, a * cr * cr + 2 * b * sr * cr + c * sr * sr));
  ry = std::sqrt(std::max(0.0, a * sr * sr - 2 * b * sr * cr + c * cr * cr));
}

// True when M maps the unit circle onto a circle; then `radius`, the angle of M's first
// column and the sign of its determinant.
bool IsCircle(const double m[4], double& radius, double& angle, double& sign) {
  const double l1 = std::hypot(m[0], m[1]), l2 = std::hypot(m[2], m[3]);
  const double dot = m[0] * m[2] + m[1] * m[3];
  if (!Near(l1, l2, l1) || std::abs(dot) > SameLength * l1 * l2) return false;
  radius = (l1 + l2) / 2;
  angle = std::atan2(m[1], m[0]);
  sign = (m[0] * m[3] - m[1] * m[2]) < 0 ? -1.0 : 1.0;
  return radius > 0;
}

}  // namespace

struct ShapeEmitter::WorldArc {
  Vec2 centre;
  double m[4];
  double theta;
  double delta;
};

bool ShapeEmitter::Room(std::size_t points) {
  if (overflowed_) return false;
  if (pointCount_ + points > MaxImportPoints || elements_.size() >= MaxImportPoints / 2) {
    overflowed_ = true;
    return false;
  }
  pointCount_ += points;
  return true;
}

void ShapeEmitter::Add(std::unique_ptr<model::CElement> element) {
  if (!Room(element->points.size() + 1)) return;
  elements_.push_back(std::move(element));
}

void ShapeEmitter::AddPolyline(const std::vector<Vec2>& points, std::uint32_t color) {
  if (points.size() < 2 || !Room(points.size())) return;
  auto poly = std::make_unique<model::CPolyEle>();
  poly->color = color;
  poly->points.reserve(points.size());
  for (Vec2 p : points) {
    if (!Finite(p)) return;
    const model::FPoint f = ToFPoint(p);
    if (!std::isfinite(f.x) || !std::isfinite(f.y)) return;
    // Flattening and float rounding may repeat a point; the knife gains nothing from it.
    if (!poly->points.empty() && poly->points.back() == f) continue;
    poly->points.push_back(f);
  }
  if (poly->points.size() < 2) return;
  elements_.push_back(std::move(poly));
}

void ShapeEmitter::Path(std::span<const PathSegment> segments, const Affine& toWorld,
                        std::uint32_t color) {
  std::size_t first = 0;
  for (std::size_t i = 1; i <= segments.size(); ++i) {
    if (i == segments.size() || segments[i].kind == SegmentKind::Move) {
      if (segments[first].kind == SegmentKind::Move)
        Subpath(segments.subspan(first + 1, i - first - 1), segments[first].end, toWorld, color);
      first = i;
    }
  }
}

void ShapeEmitter::Subpath(std::span<const PathSegment> segments, Vec2 start, const Affine& toWorld,
                           std::uint32_t color) {
  if (segments.empty() || overflowed_) return;
  // Arcs only (a closing segment back onto the start allowed): perhaps one exact element.
  std::vector<WorldArc> arcs;
  bool arcsOnly = true;
  Vec2 from = start;
  for (const PathSegment& s : segments) {
    if (s.kind == SegmentKind::Close) {
      // A close that draws a side (a half disc's flat edge) makes the outline more than arcs.
      if (from.x != s.end.x || from.y != s.end.y) arcsOnly = false;
      continue;
    }
    UserArc user{};
    if (s.kind != SegmentKind::Arc || !CentreArc(from, s, user)) {
      if (!(s.kind == SegmentKind::Arc && from.x == s.end.x && from.y == s.end.y)) arcsOnly = false;
      from = s.end;
      continue;
    }
    WorldArc world{toWorld.Apply(user.centre), {}, user.theta, user.delta};
    world.m[0] = toWorld.a * user.m[0] + toWorld.c * user.m[1];
    world.m[1] = toWorld.b * user.m[0] + toWorld.d * user.m[1];
    world.m[2] = toWorld.a * user.m[2] + toWorld.c * user.m[3];
    world.m[3] = toWorld.b * user.m[2] + toWorld.d * user.m[3];
    arcs.push_back(world);
    from = s.end;
  }
  if (arcsOnly && !arcs.empty() && ExactArcs(arcs, color)) return;

  std::vector<Vec2> run{toWorld.Apply(start)};
  from = start;
  for (const PathSegment& s : segments) {
    const Vec2 a = toWorld.Apply(from);
    switch (s.kind) {
      case SegmentKind::Move:
      case SegmentKind::Line:
      case SegmentKind::Close:
        run.push_back(toWorld.Apply(s.end));
        break;
      case SegmentKind::Cubic:
        FlattenCubic(a, toWorld.Apply(s.c1), toWorld.Apply(s.c2), toWorld.Apply(s.end), flatness_,
                     run);
        break;
      case SegmentKind::Quadratic:
        FlattenQuadratic(a, toWorld.Apply(s.c1), toWorld.Apply(s.end), flatness_, run);
        break;
      case SegmentKind::Arc: {
        UserArc arc{};
        if (!CentreArc(from, s, arc)) {
          run.push_back(toWorld.Apply(s.end));
          break;
        }
        WorldArc world{toWorld.Apply(arc.centre), {}, arc.theta, arc.delta};
        world.m[0] = toWorld.a * arc.m[0] + toWorld.c * arc.m[1];
        world.m[1] = toWorld.b * arc.m[0] + toWorld.d * arc.m[1];
        world.m[2] = toWorld.a * arc.m[2] + toWorld.c * arc.m[3];
        world.m[3] = toWorld.b * arc.m[2] + toWorld.d * arc.m[3];
        FlattenArc(world, run);
        // The computed end may differ from the written one in the last digits.
        run.back() = toWorld.Apply(s.end);
        break;
      }
    }
    from = s.end;
    if (run.size() > MaxImportPoints) {
      overflowed_ = true;
      return;
    }
  }
  AddPolyline(run, color);
}

// One arc element, or a circle or ellipse when the arcs go all the way round one shape.
bool ShapeEmitter::ExactArcs(std::span<const WorldArc> arcs, std::uint32_t color) {
  const WorldArc& first = arcs.front();
  double total = 0;
  for (const WorldArc& arc : arcs) {
    const double scale = std::hypot(first.m[0], first.m[1]) + std::hypot(first.m[2], first.m[3]);
    if (!Near(arc.centre.x, first.centre.x, scale) || !Near(arc.centre.y, first.centre.y, scale))
      return false;
    double ra = 0, rb = 0, rot = 0, sa = 0, sb = 0, rotb = 0;
    EllipseAxes(arc.m, ra, sa, rot);
    EllipseAxes(first.m, rb, sb, rotb);
    if (!Near(ra, rb, ra) || !Near(sa, sb, sa)) return false;
    if ((arc.delta < 0) != (first.delta < 0)) return false;
    total += arc.delta;
  }
  double radius = 0, angle = 0, sign = 1;
  const bool circle = IsCircle(first.m, radius, angle, sign);
  const bool fullTurn = std::abs(total) >= 2 * Pi - 1e-9;
  if (fullTurn) {
    double m[4] = {first.m[0], first.m[1], first.m[2], first.m[3]};
    FullEllipse(first.centre, m, color);
    return true;
  }
  if (!circle || (arcs.size() > 1 && std::abs(total) > 2 * Pi)) return false;
  // Contiguous arcs of one circle in one direction: one arc from the first start.
  double start = angle + sign * first.theta;
  double sweep = sign * total;
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  double startDeg = std::fmod(start * Degrees, 360.0);
  if (startDeg < 0) startDeg += 360.0;
  if (!Room(1)) return true;
  auto element = std::make_unique<model::CArcEle>();
  element->color = color;
  element->SetCentre(ToFloat(first.centre.x), ToFloat(first.centre.y));
  element->radius = ToFloat(radius);
  element->startAngle = ToFloat(startDeg);
  element->endAngle = ToFloat(startDeg + sweep * Degrees);
  if (!std::isfinite(element->radius) || !std::isfinite(element->endAngle) ||
      !PointsFinite(*element))
    return true;
  elements_.push_back(std::move(element));
  return true;
}

void ShapeEmitter::FullEllipse(Vec2 centre, double m[4], std::uint32_t color) {
  if (!Finite(centre) || !Room(1)) return;
  double radius = 0, angle = 0, sign = 1;
  if (IsCircle(m, radius, angle, sign)) {
    auto circle = std::make_unique<model::CCircleEle>();
    circle->color = color;
    circle->SetCentre(ToFloat(centre.x), ToFloat(centre.y));
    circle->radius = ToFloat(radius);
    if (std::isfinite(circle->radius) && PointsFinite(*circle))
      elements_.push_back(std::move(circle));
    return;
  }
  double rx = 0, ry = 0, rotation = 0;
  EllipseAxes(m, rx, ry, rotation);
  auto ellipse = std::make_unique<model::CEllipseEle>();
  ellipse->color = color;
  ellipse->SetCentre(ToFloat(centre.x), ToFloat(centre.y));
  ellipse->radiusX = ToFloat(rx);
  ellipse->radiusY = ToFloat(ry);
  ellipse->rotation = ToFloat(rotation);
  if (std::isfinite(ellipse->radiusX) && std::isfinite(ellipse->radiusY) &&
      std::isfinite(ellipse->rotation) && PointsFinite(*ellipse))
    elements_.push_back(std::move(ellipse));
}

void ShapeEmitter::FlattenArc(const WorldArc& arc, std::vector<Vec2>& out) const {
  double rx = 0, ry = 0, rotation = 0;
  EllipseAxes(arc.m, rx, ry, rotation);
  const double r = std::max(rx, ry);
  // The largest parameter step whose chord stays within the tolerance on the wider axis.
  const double step = flatness_ >= r ? Pi / 2 : 2 * std::acos(1 - flatness_ / r);
  const int n = Steps(std::abs(arc.delta) / std::max(step, 1e-9));
  for (int i = 1; i <= n; ++i) {
    const double t = arc.theta + arc.delta * i / n;
    const double c = std::cos(t), s = std::sin(t);
    out.push_back(
        {arc.centre.x + arc.m[0] * c + arc.m[2] * s, arc.centre.y + arc.m[1] * c + arc.m[3] * s});
  }
}

void ShapeEmitter::Circle(Vec2 centre, double r, const Affine& toWorld, std::uint32_t color) {
  Ellipse(centre, r, r, toWorld, color);
}

void ShapeEmitter::Ellipse(Vec2 centre, double rx, double ry, const Affine& toWorld,
                           std::uint32_t color) {
  if (!(rx > 0) || !(ry > 0)) return;  // SVG draws nothing for a zero or negative radius
  double m[4] = {toWorld.a * rx, toWorld.b * rx, toWorld.c * ry, toWorld.d * ry};
  FullEllipse(toWorld.Apply(centre), m, color);
}

void ShapeEmitter::Rect(double x, double y, double w, double h, double rx, double ry,
                        const Affine& toWorld, std::uint32_t color) {
  if (!(w > 0) || !(h > 0)) return;
  // SVG: a missing radius takes the other's value; both are clamped to half the side.
  if (rx < 0 && ry < 0) rx = ry = 0;
  if (rx < 0) rx = ry;
  if (ry < 0) ry = rx;
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  const bool axisAligned = toWorld.b == 0 && toWorld.c == 0;
  const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  if (rx <= 0 || ry <= 0) {
    if (!axisAligned) {
      std::vector<Vec2> closed{corners, corners + 4};
      closed.push_back(corners[0]);
      Polyline(closed, false, toWorld, color);
      return;
    }
    if (!Room(5)) return;
    auto rect = std::make_unique<model::CRectEle>();
    rect->color = color;
    for (int i = 0; i <= 4; ++i) rect->points.push_back(ToFPoint(toWorld.Apply(corners[i % 4])));
    if (PointsFinite(*rect)) elements_.push_back(std::move(rect));
    return;
  }
  const double r = rx * std::abs(toWorld.a);
  // The model's rounded rectangle draws its corners only while each side is longer than
  // both of them: anything else is a path.
  if (axisAligned &&
      std::abs(std::abs(toWorld.a) - std::abs(toWorld.d)) <= SameLength * std::abs(toWorld.a) &&
      rx == ry && w > 2 * rx && h > 2 * ry) {
    if (!Room(5)) return;
    auto round = std::make_unique<model::CRoundEle>();
    round->color = color;
    for (int i = 0; i <= 4; ++i) round->points.push_back(ToFPoint(toWorld.Apply(corners[i % 4])));
    round->radius = ToFloat(r);
    if (PointsFinite(*round) && std::isfinite(round->radius)) elements_.push_back(std::move(round));
    return;
  }
  auto arc = [&](double ex, double ey) { return ArcSegment({ex, ey}, rx, ry, 0, false, true); };
  const PathSegment outline[] = {
      Segment(SegmentKind::Move, {x + rx, y}),
      Segment(SegmentKind::Line, {x + w - rx, y}),
      arc(x + w, y + ry),
      Segment(SegmentKind::Line, {x + w, y + h - ry}),
      arc(x + w - rx, y + h),
      Segment(SegmentKind::Line, {x + rx, y + h}),
      arc(x, y + h - ry),
      Segment(SegmentKind::Line, {x, y + ry}),
      arc(x + rx, y),
      Segment(SegmentKind::Close, {x + rx, y}),
  };
  Path(outline, toWorld, color);
}

void ShapeEmitter::Polyline(std::span<const Vec2> points, bool closed, const Affine& toWorld,
                            std::uint32_t color) {
  std::vector<Vec2> world;
  world.reserve(points.size() + 1);
  for (Vec2 p : points) world.push_back(toWorld.Apply(p));
  if (closed && !points.empty()) world.push_back(world.front());
  AddPolyline(world, color);
}

}  // namespace kerf::import::svg
