// The circle element; see circle_ele.h.
#include "model/circle_ele.h"

#include "model/archive.h"
#include "model/element_draw.h"
#include "model/geometry.h"
#include "model/path_sink.h"
#include "model/shape_paths.h"

namespace kerf::model {

// Keeps a circle as its first point and a radius, and derives nodes, box, drawing and cutting path
// from the two. Edits write those values, and node moves and scaling then refresh the box. The
// drawn and the cut path both start from the same centre and radius. An element without points has
// no centre yet: it draws, cuts and hits nothing, and setting the centre adds the point.
void SetFirstPoint(CElement& element, float x, float y) {
  if (element.points.empty()) {
    element.points.push_back({x, y});
  } else {
    element.points[0] = {x, y};
  }
}

std::unique_ptr<CElement> CCircleEle::CreateEmpty() const {
  return std::make_unique<CCircleEle>();
}

// The radius follows the base record, and the reading overload depends on that order.
void CCircleEle::Serialize(ArchiveWriter& archive) const {
  CElement::Serialize(archive);
  archive.WriteFloat(radius);
}

void CCircleEle::Serialize(ArchiveReader& archive) {
  CElement::Serialize(archive);
  radius = archive.ReadFloat();
}

// Changes the point alone; MoveNode refreshes the box after calling this.
void CCircleEle::SetCentre(float x, float y) {
  SetFirstPoint(*this, x, y);
}

FPoint CCircleEle::GetCentre() const {
  return points.empty() ? FPoint{} : points[0];
}

void CCircleEle::GetPath(CPointArray& out) const {
  if (points.empty()) return;
  AppendCirclePath(points[0], radius, out);
}

void CCircleEle::Clear() {
  CElement::Clear();
  radius = 0.0f;
}

// Centre and radius take the same factor, so the circle keeps its place relative to other elements
// scaled with it.
void CCircleEle::Scale(float factor) {
  MultiplyPoints(factor);
  radius = static_cast<float>(static_cast<double>(radius) * factor);
  RecalcBounds();
}

int CCircleEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  // A preview offers no nodes, and MoveNode refuses to move them for the same reason.
  if (points.empty() || editMark == EditMarkPreview) return 0;
  const FPoint c = points[0];
  const float r = radius;
  // MoveNode relies on this order: index 0 is the centre, 1 to 4 set the size. Centre (2, 3) with
  // radius 1 gives (2, 3), (3, 3), (2, 4), (1, 3) and (2, 2).
  nodes.push_back({NodeCentre, c.x, c.y});
  nodes.push_back({NodeSize, c.x + r, c.y});
  nodes.push_back({NodeSize, c.x, c.y + r});
  nodes.push_back({NodeSize, c.x - r, c.y});
  nodes.push_back({NodeSize, c.x, c.y - r});
  return static_cast<int>(nodes.size());
}

bool CCircleEle::MoveNode(int index, float x, float y) {
  if (editMark == EditMarkPreview || index < 0 || index > 4) return false;
  if (index == 0) {
    SetCentre(x, y);
  } else {
    if (points.empty()) return false;
    // Any size node sets the radius to its distance from the centre: with centre (1, 1), a drag to
    // (4, 5) gives 5. The nodes then return to the axes, so the dragged one need not end under the
    // pointer.
    radius = static_cast<float>(Distance(points[0], {x, y}));
  }
  RecalcBounds();
  return true;
}

bool CCircleEle::HitTest(FPoint point, float tolerance) const {
  if (points.empty()) return false;
  const double d = Distance(points[0], point);
  // Only a band along the line counts, limits excluded: radius 5 with tolerance 0.2 hits between
  // 4.8 and 5.2. Apart from the centre mark tested below, the inside does not hit.
  if (radius - static_cast<double>(tolerance) < d && d < radius + static_cast<double>(tolerance)) {
    return true;
  }
  return Near(point, points[0], tolerance);
}

void CCircleEle::CopyFrom(const CElement& source) {
  CopyBaseFrom(source);
  // A source of another class leaves the present radius as it is.
  if (const auto* circle = dynamic_cast<const CCircleEle*>(&source)) radius = circle->radius;
}

void CCircleEle::RecalcBounds() {
  if (points.empty()) {
    bounds = EmptyRect;
    return;
  }
  const FPoint c = points[0];
  bounds = {c.x - radius, c.y - radius, c.x + radius, c.y + radius};
}

void CCircleEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  if (points.empty()) return;
  RoundPath buffer;  // GetPath's points, without allocating them: a repaint draws thousands
  DrawStroke(*this, context, colorOverride, CirclePath(points[0], radius, buffer));
}

void CCircleEle::CutPaths(CPathSink& sink) const {
  CPointArray path;
  GetPath(path);
  // An empty circle leaves the path empty, and a path needs two points to be cut.
  if (path.size() > 1) sink.CutPath(path, lineType);
}

ElementProperties CCircleEle::Properties() const {
  const FPoint centre = GetCentre();
  return {PairProperty(PropertyKind::Centre, centre.x, centre.y),
          SingleProperty(PropertyKind::Radius, radius)};
}

// Values are taken by position, so the order must match Properties: the centre pair first, then
// the radius. Both are applied whichever one was edited.
void CCircleEle::SetProperties(const ElementProperties& values, int) {
  SetCentre(PropertyValue(values, 0), PropertyValue(values, 0, true));
  radius = PropertyValue(values, 1);
}

}  // namespace kerf::model
