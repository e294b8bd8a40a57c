// Shape access for the cutter; see element_paths.h.
#include "output/element_paths.h"

#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/curve_ele.h"
#include "model/ellipse_ele.h"
#include "model/round_ele.h"

namespace kerf::output {

namespace {
// Answers questions about a shape's concrete class through the element base, with a plain fallback
// when the class does not match: false, 0 or an empty span. ShapePath picks the class by the
// stored type and PathOf confirms it with a cast, so a type that disagrees with the object gives
// false.
template <typename Shape>
bool PathOf(const model::CElement& element, model::CPointArray& out) {
  const auto* shape = dynamic_cast<const Shape*>(&element);
  if (shape == nullptr) return false;
  shape->GetPath(out);
  return true;
}
}  // namespace

bool ShapePath(const model::CElement& element, model::CPointArray& out) {
  // Cleared before the type is looked at, so an unsupported element leaves an empty path, not the
  // previous one's.
  out.clear();
  switch (element.type) {
    case model::TypeCurve:
      return PathOf<model::CCurveEle>(element, out);
    case model::TypeCircle:
      return PathOf<model::CCircleEle>(element, out);
    case model::TypeArc:
      return PathOf<model::CArcEle>(element, out);
    case model::TypeEllipse:
      return PathOf<model::CEllipseEle>(element, out);
    default:
      return false;
  }
}

float RoundRectRadius(const model::CElement& element) {
  const auto* round = dynamic_cast<const model::CRoundEle*>(&element);
  return round != nullptr ? round->radius : 0.0f;
}

std::span<const std::unique_ptr<model::CElement>> BlockMembers(const model::CElement& element) {
  const auto* block = dynamic_cast<const model::CBlockEle*>(&element);
  if (block == nullptr) return {};
  return block->Members();
}

}  // namespace kerf::output
