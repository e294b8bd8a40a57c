// Box relations and unions; see rect_ops.h.
#include "model/rect_ops.h"

#include <algorithm>

namespace kerf::model {

// Compares and merges axis-aligned boxes by their minimum and maximum edges, testing for
// separation first and strict containment next, so that whatever is left is an overlap.
RectRelation Relation(const FRect& a, const FRect& b) {
  if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) {
    return RectRelation::Disjoint;
  }
  // A shared edge is not inside: 0 to 10 against 0 to 5 is an Overlap.
  if (a.minX < b.minX && b.maxX < a.maxX && a.minY < b.minY && b.maxY < a.maxY) {
    return RectRelation::SecondInsideFirst;
  }
  if (b.minX < a.minX && a.maxX < b.maxX && b.minY < a.minY && a.maxY < b.maxY) {
    return RectRelation::FirstInsideSecond;
  }
  return RectRelation::Overlap;
}

void Unite(FRect& into, const FRect& box) {
  if (IsEmpty(into)) {
    into = box;
    return;
  }
  into.minX = std::min(into.minX, box.minX);
  into.minY = std::min(into.minY, box.minY);
  into.maxX = std::max(into.maxX, box.maxX);
  into.maxY = std::max(into.maxY, box.maxY);
}

}  // namespace kerf::model
