// The polyline element; see poly_ele.h.
#include "model/poly_ele.h"

#include <algorithm>

#include "model/element_draw.h"

namespace kerf::model {

int EditablePointCount(const CElement& element) {
  const int n = element.PointCount();
  // A preview may hold fewer than two points; with one, n - 2 is -1 and the count is held at 0.
  return element.editMark == EditMarkPreview ? std::max(0, n - 2) : n;
}

std::unique_ptr<CElement> CPolyEle::CreateEmpty() const {
  return std::make_unique<CPolyEle>();
}

// Node i stands for points[i], so an index into this list can be handed to MoveNode as it is.
int CPolyEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  const int n = EditablePointCount(*this);
  for (int i = 0; i < n; ++i) nodes.push_back({NodeVertex, points[i].x, points[i].y});
  return static_cast<int>(nodes.size());
}

bool CPolyEle::MoveNode(int index, float x, float y) {
  if (index < 0 || index >= EditablePointCount(*this)) return false;
  points[static_cast<std::size_t>(index)] = {x, y};
  // The bounds follow from the points, so they are recalculated after each change.
  RecalcBounds();
  return true;
}

void CPolyEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  DrawStroke(*this, context, colorOverride, std::span<const FPoint>(points));
}

}  // namespace kerf::model
