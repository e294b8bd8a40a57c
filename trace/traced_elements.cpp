// Outlines to polylines; see traced_elements.h.
#include "trace/traced_elements.h"

#include <utility>

#include "model/poly_ele.h"

namespace kerf::trace {

// Makes one polyline element per outline, in the order given, moving each outline's points into
// its element and giving every element the same layer and line setting.
std::vector<std::unique_ptr<model::CElement>> TracedElements(
    std::vector<model::CPointArray> outlines, const LineSetting& line) {
  std::vector<std::unique_ptr<model::CElement>> elements;
  elements.reserve(outlines.size());
  for (model::CPointArray& outline : outlines) {
    auto poly = std::make_unique<model::CPolyEle>();
    poly->layer = model::VectorLayer;
    poly->lineType = line.lineType;
    poly->width = line.width;
    poly->color = line.color;
    poly->points = std::move(outline);
    // Comes after the move, since the bounds depend on the points.
    poly->RecalcBounds();
    elements.push_back(std::move(poly));
  }
  return elements;
}

}  // namespace kerf::trace
