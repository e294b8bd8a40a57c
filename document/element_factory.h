// The element factory that documents, the clipboard and undo records use: every
// class a ".vlw" file may name, from the model's shapes to lettering's text.
#pragma once

#include <memory>
#include <string_view>

#include "lettering/text_ele.h"
#include "model/archive.h"
#include "model/shape_factory.h"

namespace kerf::document {

// What elements need from outside the core to show themselves: the picture decoder of
// images and the layout services of texts. Either may be null (tests, kerfcut without
// pictures); elements made without them keep their records but show nothing.
struct ElementServices {
  const model::ImageDecoder* pictureDecoder = nullptr;
  const lettering::TextServices* textServices = nullptr;
};

class FullElementFactory : public model::ElementFactory {
 public:
  // Pictures read through this factory are shown with `decoder` (may be null).
  explicit FullElementFactory(const model::ImageDecoder* decoder = nullptr) : decoder_(decoder) {}
  explicit FullElementFactory(const ElementServices& services)
      : decoder_(services.pictureDecoder), textServices_(services.textServices) {}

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
