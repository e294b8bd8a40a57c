// The rectangle element and its corner editing; see rect_ele.h.
#include "model/rect_ele.h"

#include <cmath>

#include "model/element_draw.h"

namespace kerf::model {

namespace {

// A neighbour sharing the dragged corner's x follows the new x, otherwise the new y.
void Follow(FPoint& neighbour, FPoint corner, float x, float y) {
  // The tolerance absorbs float rounding, so a nearly equal x still counts as shared.
  if (std::fabs(static_cast<double>(neighbour.x) - corner.x) < 0.001) {
    neighbour.x = x;
  } else {
    neighbour.y = y;
  }
}

}  // namespace

// The neighbours move before the dragged corner is overwritten, because Follow compares them with
// its old position. Dragging P2 of (0,0) (4,0) (4,3) (0,3) to (5,6) moves P1 to (5,0) and P3 to
// (0,6).
void MoveRectCorner(CPointArray& p, int index, float x, float y) {
  if (p.size() < 5) return;
  switch (index) {
    case 0:
    case 4: {
      const FPoint corner = p[static_cast<std::size_t>(index)];
      Follow(p[1], corner, x, y);
      Follow(p[3], corner, x, y);
      p[0] = p[4] = {x, y};
      break;
    }
    case 1:
      Follow(p[0], p[1], x, y);
      Follow(p[2], p[1], x, y);
      // P0 and P4 are the same corner, so the moved one is copied to keep the outline closed.
      p[4] = p[0];
      p[1] = {x, y};
      break;
    case 2:
      Follow(p[1], p[2], x, y);
      Follow(p[3], p[2], x, y);
      p[2] = {x, y};
      break;
    case 3:
      Follow(p[2], p[3], x, y);
      Follow(p[4], p[3], x, y);
      p[0] = p[4];
      p[3] = {x, y};
      break;
    default:
      break;
  }
}

CPointArray RectCorners(FPoint a, FPoint b) {
  return {a, {b.x, a.y}, b, {a.x, b.y}, a};
}

std::unique_ptr<CElement> CRectEle::CreateEmpty() const {
  return std::make_unique<CRectEle>();
}

int CRectEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  // A node's place in the list is its point's index, which MoveNode expects back.
  for (const FPoint& p : points) nodes.push_back({NodeVertex, p.x, p.y});
  return static_cast<int>(nodes.size());
}

bool CRectEle::MoveNode(int index, float x, float y) {
  MoveRectCorner(points, index, x, y);
  // Properties reads the stored bounds, so they are renewed after the points move.
  RecalcBounds();
  return true;
}

void CRectEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  DrawStroke(*this, context, colorOverride, std::span<const FPoint>(points));
}

ElementProperties CRectEle::Properties() const {
  ElementProperties out;
  AddBoxProperties(bounds, out);
  return out;
}

void CRectEle::SetProperties(const ElementProperties& values, int) {
  points = BoxFromProperties(values);
}

}  // namespace kerf::model
