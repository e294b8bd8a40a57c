// The ellipse element; see ellipse_ele.h.
#include "model/ellipse_ele.h"

#include <numbers>

#include "model/archive.h"
#include "model/circle_ele.h"
#include "model/element_draw.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "model/path_sink.h"
#include "model/rect_ops.h"
#include "model/shape_paths.h"

namespace kerf::model {

namespace {
// The attribute table shows the rotation in degrees.
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;
}  // namespace

std::unique_ptr<CElement> CEllipseEle::CreateEmpty() const {
  return std::make_unique<CEllipseEle>();
}

// The reading overload takes the base record, both radii and the rotation in this same order; a
// change to one must be made in the other.
void CEllipseEle::Serialize(ArchiveWriter& archive) const {
  CElement::Serialize(archive);
  archive.WriteFloat(radiusX);
  archive.WriteFloat(radiusY);
  archive.WriteFloat(rotation);
}

void CEllipseEle::Serialize(ArchiveReader& archive) {
  CElement::Serialize(archive);
  radiusX = archive.ReadFloat();
  radiusY = archive.ReadFloat();
  rotation = archive.ReadFloat();
}

void CEllipseEle::SetCentre(float x, float y) {
  SetFirstPoint(*this, x, y);
}

FPoint CEllipseEle::GetCentre() const {
  return points.empty() ? FPoint{} : points[0];
}

void CEllipseEle::GetPath(CPointArray& out) const {
  // Without a centre nothing is appended, and whatever the caller already had in `out` stays.
  if (points.empty()) return;
  AppendEllipsePath(points[0], radiusX, radiusY, rotation, out);
}

void CEllipseEle::Clear() {
  CElement::Clear();
  radiusX = radiusY = rotation = 0.0f;
}

// The centre moves and the radii grow by the same factor, while the rotation stays because even
// scaling keeps angles. The bounds come last, as they are taken from the finished path.
void CEllipseEle::Scale(float factor) {
  MultiplyPoints(factor);
  radiusX = static_cast<float>(static_cast<double>(radiusX) * factor);
  radiusY = static_cast<float>(static_cast<double>(radiusY) * factor);
  RecalcBounds();
}

int CEllipseEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  // A preview offers no handles, and MoveNode refuses to move any in that state.
  if (points.empty() || editMark == EditMarkPreview) return 0;
  const FPoint c = points[0];
  // The handles are placed right, top, left and bottom of an unturned ellipse and then turned with
  // it. With the centre as node 0, this makes 1 and 3 the radiusX handles and 2 and 4 the radiusY
  // ones, which MoveNode relies on.
  FPoint handles[4] = {
      {c.x + radiusX, c.y}, {c.x, c.y + radiusY}, {c.x - radiusX, c.y}, {c.x, c.y - radiusY}};
  RotatePoints(handles, 4, c, rotation);
  nodes.push_back({NodeCentre, c.x, c.y});
  for (const FPoint& h : handles) nodes.push_back({NodeSize, h.x, h.y});
  return static_cast<int>(nodes.size());
}

bool CEllipseEle::MoveNode(int index, float x, float y) {
  if (editMark == EditMarkPreview || index < 0 || index > 4) return false;
  if (index == 0) {
    SetCentre(x, y);
  } else {
    if (points.empty()) return false;
    // Only the distance to the centre counts, so a size handle never changes the rotation. With
    // the centre at (0, 0), dragging node 2 to (3, 4) sets radiusY to 5.
    const auto d = static_cast<float>(Distance(points[0], {x, y}));
    (index % 2 == 1 ? radiusX : radiusY) = d;
  }
  RecalcBounds();
  return true;
}

bool CEllipseEle::HitTest(FPoint point, float tolerance) const {
  if (points.empty()) return false;
  // The centre can be picked as well as the outline; the rest of the inside is no hit.
  if (Near(point, points[0], tolerance)) return true;
  CPointArray path;
  GetPath(path);
  return PolylineHit(path.data(), static_cast<int>(path.size()), point, tolerance);
}

void CEllipseEle::CopyFrom(const CElement& source) {
  CopyBaseFrom(source);
  // A source of another type passes on only the base fields and leaves the radii and rotation as
  // they were.
  if (const auto* ellipse = dynamic_cast<const CEllipseEle*>(&source)) {
    radiusX = ellipse->radiusX;
    radiusY = ellipse->radiusY;
    rotation = ellipse->rotation;
  }
}

void CEllipseEle::RecalcBounds() {
  CPointArray path;
  GetPath(path);
  // Starting from the empty box lets the first point set all four sides; an element without points
  // ends with the empty box.
  bounds = EmptyRect;
  for (const FPoint& p : path) Unite(bounds, FRect{p.x, p.y, p.x, p.y});
}

void CEllipseEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  if (points.empty()) return;
  RoundPath buffer;  // GetPath's points, without allocating them: a repaint draws thousands
  DrawStroke(*this, context, colorOverride,
             EllipsePath(points[0], radiusX, radiusY, rotation, buffer));
}

void CEllipseEle::CutPaths(CPathSink& sink) const {
  CPointArray path;
  GetPath(path);
  if (path.size() > 1) sink.CutPath(path, lineType);
}

ElementProperties CEllipseEle::Properties() const {
  const FPoint centre = GetCentre();
  // SetProperties reads these back by row number, so the order here is part of its contract.
  return {PairProperty(PropertyKind::Centre, centre.x, centre.y),
          SingleProperty(PropertyKind::RadiusX, radiusX),
          SingleProperty(PropertyKind::RadiusY, radiusY),
          SingleProperty(PropertyKind::Rotation, rotation * DegreesPerRadian)};
}

// Every entry is read again whichever one was edited, and a missing row becomes 0.
void CEllipseEle::SetProperties(const ElementProperties& values, int) {
  SetCentre(PropertyValue(values, 0), PropertyValue(values, 0, true));
  radiusX = PropertyValue(values, 1);
  radiusY = PropertyValue(values, 2);
  // Undoes the conversion in Properties: 90 in the table is stored as about 1.5708.
  rotation = static_cast<float>(PropertyValue(values, 3) / DegreesPerRadian);
}

}  // namespace kerf::model
