// The model's own element classes by archived class name and by type code: the bare
// element, the seven shapes, the image and the block. Lettering's text joins in the full
// factory above the model (document/).
#pragma once

#include <memory>
#include <string_view>

#include "model/archive.h"

namespace kerf::model {

class ShapeFactory : public ElementFactory {
 public:
  // "CElement" and the model's classes; nullptr for any other name.
  std::unique_ptr<CElement> CreateByName(std::string_view className) const override;
  // Types 3 ... 9, 11 and 12; the bare element (2) is only ever created by name.
  std::unique_ptr<CElement> CreateByType(int typeCode) const override;
};

}  // namespace kerf::model
