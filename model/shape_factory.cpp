// Creation of the model's element classes by name and by type code; see shape_factory.h.
#include "model/shape_factory.h"

#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/curve_ele.h"
#include "model/ellipse_ele.h"
#include "model/image_ele.h"
#include "model/poly_ele.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"

namespace kerf::model {

// Maps an archived class name to a type code, and a type code to a new element owned by the
// caller. Named classes other than the bare element pass through CreateByType, so the concrete
// class is chosen in one place and a new one needs a line in both methods. Names must match
// exactly; an unknown name or code gives nullptr, which callers must expect.
std::unique_ptr<CElement> ShapeFactory::CreateByName(std::string_view className) const {
  // Made directly, because CreateByType has no case for the bare element and would return nullptr.
  if (className == "CElement") return std::make_unique<CElement>();
  if (className == "CPolyEle") return CreateByType(TypePoly);
  if (className == "CRectEle") return CreateByType(TypeRect);
  if (className == "CRoundEle") return CreateByType(TypeRound);
  if (className == "CCurveEle") return CreateByType(TypeCurve);
  if (className == "CCircleEle") return CreateByType(TypeCircle);
  if (className == "CArcEle") return CreateByType(TypeArc);
  if (className == "CEllipseEle") return CreateByType(TypeEllipse);
  if (className == "CBlockEle") return CreateByType(TypeBlock);
  if (className == "CImageEle") return CreateByType(TypeImage);
  return nullptr;
}

std::unique_ptr<CElement> ShapeFactory::CreateByType(int typeCode) const {
  switch (typeCode) {
    case TypePoly:
      return std::make_unique<CPolyEle>();
    case TypeRect:
      return std::make_unique<CRectEle>();
    case TypeRound:
      return std::make_unique<CRoundEle>();
    case TypeCurve:
      return std::make_unique<CCurveEle>();
    case TypeCircle:
      return std::make_unique<CCircleEle>();
    case TypeArc:
      return std::make_unique<CArcEle>();
    case TypeEllipse:
      return std::make_unique<CEllipseEle>();
    case TypeImage:
      return std::make_unique<CImageEle>();
    case TypeBlock:
      return std::make_unique<CBlockEle>();
    // An unknown code gives null, not a bare element, so callers can tell the two apart.
    default:
      return nullptr;
  }
}

}  // namespace kerf::model
