// The element factory that documents, the clipboard and undo records use: every
// class a ".vlw" file may name, from the model's shapes to lettering's text.
#pragma once

#include <memory>
#include <string_view>

#include "model/archive.h"
#include "model/shape_factory.h"

namespace kerf::document {

class FullElementFactory : public model::ElementFactory {
 public:
  std::unique_ptr<model::CElement> CreateByName(std::string_view className) const override;
  std::unique_ptr<model::CElement> CreateByType(int typeCode) const override;

 private:
  model::ShapeFactory shapes_;
};

}  // namespace kerf::document
