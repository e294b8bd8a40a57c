// Classes above the model join here; the model's own shapes (and images) come from
// its ShapeFactory.
#include "document/element_factory.h"

#include "model/element.h"

namespace kerf::document {

std::unique_ptr<model::CElement> FullElementFactory::CreateByName(
    std::string_view className) const {
  if (className == "CTextEle") return std::make_unique<lettering::CTextEle>(textServices_);
  return shapes_.CreateByName(className);
}

std::unique_ptr<model::CElement> FullElementFactory::CreateByType(int typeCode) const {
  if (typeCode == model::TypeText) return std::make_unique<lettering::CTextEle>(textServices_);
  return shapes_.CreateByType(typeCode);
}

}  // namespace kerf::document
