// CElement: the base record, its archive fields and the base behaviour of the
// element operations that every shape builds on.
#include "model/element.h"

#include <cmath>
#include <cstring>

#include "model/archive.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "model/path_sink.h"
#include "model/rect_ops.h"

namespace kerf::model {

// Gives every element its default behaviour, working on the shared point list and the cached
// bounds. Rotate, Mirror and Scale change the points and then recompute the bounds, while Move
// shifts both by the same amount. Hit testing goes through the virtual CutPaths, so a shape that
// overrides its paths is hit where those paths run. Copying runs from CreateEmpty to CopyFrom, and
// the two Serialize methods must keep the same field order.
std::unique_ptr<CElement> CElement::CreateEmpty() const {
  if (std::strcmp(ClassName(), "CElement") != 0) return nullptr;
  return std::make_unique<CElement>();
}

void CElement::Serialize(ArchiveWriter& archive) const {
  // The record carries no field names, so the order and width of these writes are the format; a
  // change here needs the same change in the reader. The selected flag and nodeMode are not
  // stored.
  archive.WriteU16(static_cast<std::uint16_t>(type));
  archive.WriteU16(static_cast<std::uint16_t>(layer));
  archive.WriteI32(id);
  archive.WriteI32(lineType);
  archive.WriteFloat(width);
  archive.WriteI32(editMark);
  archive.WriteU32(color);
  archive.WriteFloat(bounds.minX);
  archive.WriteFloat(bounds.minY);
  archive.WriteFloat(bounds.maxX);
  archive.WriteFloat(bounds.maxY);
  archive.WriteCount(static_cast<std::uint32_t>(points.size()));
  for (const FPoint& p : points) {
    archive.WriteFloat(p.x);
    archive.WriteFloat(p.y);
  }
}

void CElement::Serialize(ArchiveReader& archive) {
  // The class named in the tag decides the type: a stored code that disagrees with it
  // would make type-driven code (cutter, editor) treat the object as another class.
  archive.ReadU16();
  layer = archive.ReadI16();
  id = archive.ReadI32();
  lineType = archive.ReadI32();
  width = archive.ReadFloat();
  editMark = archive.ReadI32();
  color = archive.ReadU32();
  bounds.minX = archive.ReadFloat();
  bounds.minY = archive.ReadFloat();
  bounds.maxX = archive.ReadFloat();
  bounds.maxY = archive.ReadFloat();
  // A point takes two floats, 8 bytes. Dividing the remaining bytes avoids the overflow that count
  // * 8 could hit: with 20 bytes left, a count of 3 throws. By then the fields above are already
  // overwritten, but the old points are still in place.
  const std::uint32_t count = archive.ReadCount();
  // Checked against the bytes really present before anything is allocated.
  if (archive.Remaining() / 8 < count) {
    throw ArchiveError("point list of " + std::to_string(count) +
                       " points is longer than the rest of the archive at offset " +
                       std::to_string(archive.Offset()));
  }
  points.resize(count);
  for (FPoint& p : points) {
    p.x = archive.ReadFloat();
    p.y = archive.ReadFloat();
  }
}

void CElement::Clear() {
  // Only identity and geometry are reset; layer, line type, width and colour stay as they were.
  id = -1;
  bounds = EmptyRect;
  // Swapping with an empty temporary gives up the storage as well as the points.
  CPointArray().swap(points);
}

void CElement::Move(FPoint from, FPoint to) {
  // The offset is taken in double, so each coordinate is rounded to float once, after the
  // addition.
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  for (FPoint& p : points) {
    p = {static_cast<float>(p.x + dx), static_cast<float>(p.y + dy)};
  }
  bounds.minX = static_cast<float>(bounds.minX + dx);
  bounds.maxX = static_cast<float>(bounds.maxX + dx);
  bounds.minY = static_cast<float>(bounds.minY + dy);
  bounds.maxY = static_cast<float>(bounds.maxY + dy);
}

// Goes through polar form: with centre (1, 1) and 90 degrees, the point (3, 1) has radius 2 and
// angle 0, and lands on (1, 3). The caller must refresh the bounds.
void CElement::TurnPoints(FPoint centre, float degrees) {
  const double a = degrees * DegToRad;
  for (FPoint& p : points) {
    const double r = Distance(centre, p);
    const double theta =
        std::atan2(static_cast<double>(p.y) - centre.y, static_cast<double>(p.x) - centre.x) + a;
    p = {static_cast<float>(centre.x + r * std::cos(theta)),
         static_cast<float>(centre.y + r * std::sin(theta))};
  }
}

void CElement::ReflectPoints(float x1, float y1, float x2, float y2) {
  // Horizontal and vertical axes need only one coordinate changed, which leaves the other exact.
  // This test also keeps the division by a below away from zero; two identical axis points end up
  // here as a horizontal axis.
  if (y1 == y2) {
    for (FPoint& p : points) p.y = static_cast<float>(2.0 * y1 - p.y);
    return;
  }
  if (x1 == x2) {
    for (FPoint& p : points) p.x = static_cast<float>(2.0 * x1 - p.x);
    return;
  }
  // The axis is a*x + b*y + c = 0 with b = x2 - x1, and t is twice its angle. For the axis (1, 0)
  // to (2, 1), a is -1, c is 1 and t is 90 degrees, giving e = 1 and f = -1, so (3, 0) maps to (1,
  // 2).
  const double a = static_cast<double>(y1) - y2;
  const double c = static_cast<float>(static_cast<double>(y2) * x1 - static_cast<double>(x2) * y1);
  const double t = -2.0 * std::atan2(a, static_cast<double>(x2) - x1);
  const double cosT = std::cos(t);
  const double sinT = std::sin(t);
  const double e = (cosT - 1.0) * c / a;
  const double f = sinT * c / a;
  for (FPoint& p : points) {
    const double x = p.x;
    const double y = p.y;
    p = {static_cast<float>(x * cosT + y * sinT + e), static_cast<float>(x * sinT - y * cosT + f)};
  }
}

void CElement::MultiplyPoints(float factor) {
  for (FPoint& p : points) {
    p = {static_cast<float>(static_cast<double>(p.x) * factor),
         static_cast<float>(static_cast<double>(p.y) * factor)};
  }
}

void CElement::Rotate(FPoint centre, float degrees) {
  TurnPoints(centre, degrees);
  RecalcBounds();
}

void CElement::Mirror(float x1, float y1, float x2, float y2) {
  ReflectPoints(x1, y1, x2, y2);
  RecalcBounds();
}

void CElement::Scale(float factor) {
  MultiplyPoints(factor);
  RecalcBounds();
}

int CElement::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  return 0;
}

bool CElement::MoveNode(int, float, float) {
  return false;
}

namespace {

// Asks each path an element cuts whether a point lies within the tolerance of it.
class HitSink final : public CPathSink {
 public:
  HitSink(FPoint point, float tolerance) : point_(point), tolerance_(tolerance) {}
  void CutPath(std::span<const FPoint> path, std::int32_t) override {
    // The result accumulates over all paths of one test; after the first hit, later paths are no
    // longer measured.
    hit = hit || PolylineHit(path.data(), static_cast<int>(path.size()), point_, tolerance_);
  }
  bool hit = false;

 private:
  FPoint point_;
  float tolerance_;
};

}  // namespace

bool CElement::HitTest(FPoint point, float tolerance) const {
  HitSink sink(point, tolerance);
  CutPaths(sink);
  return sink.hit;
}

void CElement::CopyFrom(const CElement& source) {
  CopyBaseFrom(source);
}

void CElement::CopyBaseFrom(const CElement& source) {
  nodeMode = source.nodeMode;
  selected = source.selected;
  type = source.type;
  layer = source.layer;
  // The id is copied too, so a copy made through the base shares it with its source.
  id = source.id;
  lineType = source.lineType;
  width = source.width;
  color = source.color;
  bounds = source.bounds;
  editMark = source.editMark;
  points = source.points;
}

void CElement::RecalcBounds() {
  // Starting from the empty rectangle lets the bounds shrink as well as grow; without points they
  // stay empty.
  bounds = EmptyRect;
  for (const FPoint& p : points) Unite(bounds, FRect{p.x, p.y, p.x, p.y});
}

void CElement::Draw(CDrawContext&, std::uint32_t) const {}

void CElement::CutPaths(CPathSink& sink) const {
  sink.CutPath(points, lineType);
}

ElementProperties CElement::Properties() const {
  ElementProperties out;
  out.reserve(points.size());
  // Rows follow point order, which lets SetProperties use the edited row as the node index.
  for (const FPoint& p : points) out.push_back(PairProperty(PropertyKind::Point, p.x, p.y));
  return out;
}

void CElement::SetProperties(const ElementProperties& values, int edited) {
  if (edited < 0) return;
  const auto row = static_cast<std::size_t>(edited);
  MoveNode(edited, PropertyValue(values, row), PropertyValue(values, row, true));
}

std::unique_ptr<CElement> FreshCopy(const CElement& source) {
  std::unique_ptr<CElement> copy = source.CreateEmpty();
  if (!copy) return copy;
  copy->CopyFrom(source);
  // Must follow CopyFrom, which brings the source's selection along.
  copy->selected = false;
  return copy;
}

}  // namespace kerf::model
