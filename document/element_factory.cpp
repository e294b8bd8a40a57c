// Classes above the model join here; the model's own shapes come from its ShapeFactory.
// Texts and images are made here too, so that each gets the services it shows itself with.
#include "document/element_factory.h"

#include "model/element.h"
#include "model/image_ele.h"

namespace kerf::document {

std::unique_ptr<model::CElement> FullElementFactory::CreateByName(
    std::string_view className) const {
  if (className == "CTextEle") return std::make_unique<lettering::CTextEle>(textServices_);
  if (className == "CImageEle") return std::make_unique<model::CImageEle>(decoder_);
  return shapes_.CreateByName(className);
}

std::unique_ptr<model::CElement> FullElementFactory::CreateByType(int typeCode) const {
  if (typeCode == model::TypeText) return std::make_unique<lettering::CTextEle>(textServices_);
  if (typeCode == model::TypeImage) return std::make_unique<model::CImageEle>(decoder_);
  return shapes_.CreateByType(typeCode);
}

}  // namespace kerf::document
