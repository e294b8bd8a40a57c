// The element factory that documents, the clipboard and undo records use: every
// class a ".vlw" file may name, from the model's shapes to lettering's text.
#pragma once

#include <memory>
#include <string_view>

#include "lettering/text_ele.h"
#include "model/archive.h"
#include "model/shape_factory.h"

namespace kerf::document {

class FullElementFactory : public model::ElementFactory {
 public:
  // Pictures read through this factory are shown with `decoder` (may be null).
  explicit FullElementFactory(const model::ImageDecoder* decoder = nullptr) : decoder_(decoder) {}

  std::unique_ptr<model::CElement> CreateByName(std::string_view className) const override;
  std::unique_ptr<model::CElement> CreateByType(int typeCode) const override;
  const model::ImageDecoder* PictureDecoder() const override { return decoder_; }

  // Texts made by this factory lay themselves out with `services` (may be null).
  void SetTextServices(const lettering::TextServices* services) { textServices_ = services; }

 private:
  const model::ImageDecoder* decoder_;
  const lettering::TextServices* textServices_ = nullptr;
  model::ShapeFactory shapes_;
};

}  // namespace kerf::document
