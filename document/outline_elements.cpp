// Rings to closed polylines, a piece with holes to a group of them.
#include "document/outline_elements.h"

#include <algorithm>
#include <utility>

#include "model/block_ele.h"

namespace kerf::document {

using model::CElement;

namespace {

// Builds styled elements from rings, all created through the pattern. PieceElement returns a
// single polyline from RingElement, or a block holding one such polyline per ring, and TakeStyle
// gives block and members the same layer and line setting.
void TakeStyle(CElement& element, const CElement& style) {
  element.layer = style.layer;
  element.lineType = style.lineType;
  element.width = style.width;
  element.color = style.color;
}

std::unique_ptr<CElement> RingElement(const model::Ring& ring, const CElement& style,
                                      const CPattern& pattern) {
  std::unique_ptr<CElement> poly = pattern.NewElement(model::TypePoly);
  poly->points = ring;
  // The ring must have a point, since front() is read. Four corners become five points, and the
  // bounds are recalculated once the list is complete.
  poly->points.push_back(ring.front());  // a polyline closes by coming back to its start
  TakeStyle(*poly, style);
  poly->RecalcBounds();
  return poly;
}

}  // namespace

std::unique_ptr<CElement> PieceElement(const model::Rings& piece, const CElement& style,
                                       const CPattern& pattern) {
  std::unique_ptr<CElement> out;
  if (piece.size() == 1) {
    out = RingElement(piece.front(), style, pattern);
  } else {
    out = pattern.NewElement(model::TypeBlock);
    auto& block = static_cast<model::CBlockEle&>(*out);
    TakeStyle(block, style);
    for (const model::Ring& ring : piece) {
      std::unique_ptr<CElement> member = RingElement(ring, style, pattern);
      // The id comes from the block's own counter and is set before the move leaves member null.
      member->id = block.nextChildId++;
      block.AddMember(std::move(member));
    }
  }
  return out;
}

std::vector<int> TrailingIds(const CPattern& pattern, int count) {
  std::vector<int> ids;
  // With 10 elements, a count of 3 starts at index 7 and a count of 12 starts at 0; a count of
  // zero gives an empty list.
  for (int i = std::max(0, pattern.Count() - count); i < pattern.Count(); ++i) {
    ids.push_back(pattern.GetAt(i)->id);
  }
  return ids;
}

}  // namespace kerf::document
