// The curve element; see curve_ele.h.
#include "model/curve_ele.h"

#include "model/archive.h"
#include "model/element_draw.h"
#include "model/path_sink.h"
#include "model/poly_ele.h"
#include "model/rect_ops.h"
#include "model/spline.h"

namespace kerf::model {

// Turns a list of knots into a smooth path by running them through the spline with the curve's own
// step. Box, drawing and cutting each flatten the knots afresh, so they follow the same line and
// no stored path can go stale. Only the knots can be edited, and moving one refreshes the box.
std::unique_ptr<CElement> CCurveEle::CreateEmpty() const {
  return std::make_unique<CCurveEle>();
}

void CCurveEle::Serialize(ArchiveWriter& archive) const {
  CElement::Serialize(archive);
  // The two reserved floats must be written although the path does not use them, because the
  // reader expects the step after them.
  archive.WriteFloat(reserved[0]);
  archive.WriteFloat(reserved[1]);
  archive.WriteFloat(step);
}

void CCurveEle::Serialize(ArchiveReader& archive) {
  CElement::Serialize(archive);
  reserved[0] = archive.ReadFloat();
  reserved[1] = archive.ReadFloat();
  step = archive.ReadFloat();
}

void CCurveEle::GetPath(CPointArray& out) const {
  Spline(step, points, out);
}

int CCurveEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  // MoveNode checks against the same count, so each index handed out here is one it accepts.
  const int n = EditablePointCount(*this);
  for (int i = 0; i < n; ++i) nodes.push_back({NodeControl, points[i].x, points[i].y});
  if (!nodes.empty()) {
    // The ends are marked as vertices and the knots between as control nodes; a lone knot is a
    // vertex.
    nodes.front().kind = NodeVertex;
    nodes.back().kind = NodeVertex;
  }
  return static_cast<int>(nodes.size());
}

bool CCurveEle::MoveNode(int index, float x, float y) {
  if (index < 0 || index >= EditablePointCount(*this)) return false;
  points[static_cast<std::size_t>(index)] = {x, y};
  RecalcBounds();
  return true;
}

void CCurveEle::CopyFrom(const CElement& source) {
  CopyBaseFrom(source);
  // A source of another class leaves the step and reserved values alone.
  if (const auto* curve = dynamic_cast<const CCurveEle*>(&source)) {
    reserved[0] = curve->reserved[0];
    reserved[1] = curve->reserved[1];
    step = curve->step;
  }
}

void CCurveEle::RecalcBounds() {
  CPointArray path;
  GetPath(path);
  bounds = EmptyRect;
  // The flattened path is measured because a curve can swing out beyond its knots. An empty path
  // leaves the box empty.
  for (const FPoint& p : path) Unite(bounds, FRect{p.x, p.y, p.x, p.y});
}

void CCurveEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  CPointArray path;
  GetPath(path);
  DrawStroke(*this, context, colorOverride, std::span<const FPoint>(path));
}

void CCurveEle::CutPaths(CPathSink& sink) const {
  CPointArray path;
  GetPath(path);
  if (path.size() > 1) sink.CutPath(path, lineType);
}

}  // namespace kerf::model
