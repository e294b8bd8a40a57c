// The rounded rectangle; see round_ele.h.
#include "model/round_ele.h"

#include <algorithm>
#include <cmath>

#include "model/archive.h"
#include "model/element_draw.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "model/path_sink.h"
#include "model/rect_ele.h"
#include "model/shape_paths.h"

namespace kerf::model {

namespace {
// Keeps a rectangle's corner points and one radius, and derives the rounded outline from them on
// demand through RoundRectOutline, for drawing and cutting alike. The radius is edited through an
// extra node that GetNodes appends after the five corners and MoveNode recognises by its index.
// Hit tests use the stored corners and that handle, not the arcs.
constexpr int RadiusHandleIndex = 5;
}

std::unique_ptr<CElement> CRoundEle::CreateEmpty() const {
  return std::make_unique<CRoundEle>();
}

void CRoundEle::Serialize(ArchiveWriter& archive) const {
  // The base part comes first and the radius after it; the reading overload must keep the same
  // order.
  CElement::Serialize(archive);
  archive.WriteFloat(radius);
}

void CRoundEle::Serialize(ArchiveReader& archive) {
  CElement::Serialize(archive);
  radius = archive.ReadFloat();
}

void CRoundEle::Scale(float factor) {
  MultiplyPoints(factor);
  // The radius is a length, so it scales with the points and the corners keep their proportion.
  radius = static_cast<float>(static_cast<double>(radius) * factor);
  RecalcBounds();
}

bool CRoundEle::RadiusHandle(FPoint& out) const {
  if (points.size() < 3) return false;
  // Takes the lower of P0 and P2 on each axis, so the drawing direction does not matter: corners
  // (4,3) and (0,0) with radius 0.5 give (0.5, 0.5).
  out = {static_cast<float>(std::min(points[0].x, points[2].x) + static_cast<double>(radius)),
         static_cast<float>(std::min(points[0].y, points[2].y) + static_cast<double>(radius))};
  return true;
}

int CRoundEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  for (const FPoint& p : points) nodes.push_back({NodeVertex, p.x, p.y});
  FPoint handle;
  if (RadiusHandle(handle)) nodes.push_back({NodeCentre, handle.x, handle.y});
  return static_cast<int>(nodes.size());
}

bool CRoundEle::MoveNode(int index, float x, float y) {
  if (index == RadiusHandleIndex) {
    RecalcBounds();
    const FPoint lowCorner{bounds.minX, bounds.minY};
    const auto corner = std::find_if(points.begin(), points.end(),
                                     [&](FPoint p) { return Near(p, lowCorner, 0.001f); });
    if (corner != points.end()) {
      // Only x counts: with the low corner at x = 1, a drag to 1.5 gives a radius of 0.5. When no
      // point lies at the low corner, the radius stays as it was.
      radius = static_cast<float>(std::fabs(static_cast<double>(x) - corner->x));
    }
    return true;
  }
  MoveRectCorner(points, index, x, y);
  RecalcBounds();
  return true;
}

bool CRoundEle::HitTest(FPoint point, float tolerance) const {
  if (PolylineHit(points.data(), PointCount(), point, tolerance)) return true;
  FPoint handle;
  return RadiusHandle(handle) && Near(point, handle, tolerance);
}

void CRoundEle::CopyFrom(const CElement& source) {
  CopyBaseFrom(source);
  // A source of another class has no radius to give, so this element keeps its own.
  if (const auto* round = dynamic_cast<const CRoundEle*>(&source)) radius = round->radius;
}

void CRoundEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  const std::vector<CPointArray> pieces = RoundRectOutline(points, radius);
  DrawStroke(*this, context, colorOverride, std::span<const CPointArray>(pieces));
}

// Eight separate pieces when the radius fits (the knife lifts between them), else the
// corners as they are.
void CRoundEle::CutPaths(CPathSink& sink) const {
  if (points.size() < 3) {
    sink.CutPath(points, lineType);
    return;
  }
  for (const CPointArray& piece : RoundRectOutline(points, radius)) sink.CutPath(piece, lineType);
}

ElementProperties CRoundEle::Properties() const {
  ElementProperties out;
  AddBoxProperties(bounds, out);
  out.push_back(SingleProperty(PropertyKind::CornerRadius, radius));
  return out;
}

void CRoundEle::SetProperties(const ElementProperties& values, int) {
  points = BoxFromProperties(values);
  radius = PropertyValue(values, 3);
}

}  // namespace kerf::model
