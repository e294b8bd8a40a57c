// Property entries shared by the element classes; see element_property.h.
#include "model/element_property.h"

#include <algorithm>

namespace kerf::model {

// Converts a box to three table entries and back, purely by position: row 0 is the corner pair,
// row 1 the width, row 2 the height, and the kinds are not looked at on reading. Rows past the end
// read as zero, so a short list still gives an outline.
float PropertyValue(const ElementProperties& values, std::size_t row, bool second) {
  if (row >= values.size()) return 0.0f;
  return static_cast<float>(second ? values[row].second : values[row].first);
}

void AddBoxProperties(const FRect& b, ElementProperties& out) {
  out.push_back(
      PairProperty(PropertyKind::Corner, std::min(b.minX, b.maxX), std::min(b.minY, b.maxY)));
  out.push_back(SingleProperty(PropertyKind::Width, b.maxX - b.minX));
  out.push_back(SingleProperty(PropertyKind::Height, b.maxY - b.minY));
}

CPointArray BoxFromProperties(const ElementProperties& values) {
  const float x = PropertyValue(values, 0), y = PropertyValue(values, 0, true);
  const float w = PropertyValue(values, 1), h = PropertyValue(values, 2);
  // The first point is repeated to close the outline: corner (1, 2) with size 3 by 4 gives (1, 2),
  // (4, 2), (4, 6), (1, 6), (1, 2).
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
}

}  // namespace kerf::model
