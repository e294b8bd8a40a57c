// Classes above the model join here; the model's own shapes (and images) come from
// its ShapeFactory.
#include "document/element_factory.h"

#include "model/element.h"

namespace kerf::document {

std::unique_ptr<model::CElement> FullElementFactory::CreateByName(
    std::string_view className) const {
  // Lettering's text element ("CTextEle") registers here.
  return shapes_.CreateByName(className);
}

std::unique_ptr<model::CElement> FullElementFactory::CreateByType(int typeCode) const {
  // Lettering's text element (type 10) registers here.
  return shapes_.CreateByType(typeCode);
}

}  // namespace kerf::document
