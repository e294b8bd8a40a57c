// The picture decoder of the image element and of tracing, over QImageReader: every
// raster format the installed Qt image plugins read (BMP, PNG, JPEG, GIF, ICO, TIFF, ...).
#pragma once

#include "model/image_decoder.h"

namespace kerf::platform {

class QtImageDecoder : public model::ImageDecoder {
 public:
  std::optional<model::DecodedPicture> Decode(std::span<const std::uint8_t> bytes,
                                              std::string* why = nullptr) const override;
  // Converts a band of rows at a time: a 600 dpi A4 scan needs its own bytes and one byte
  // a pixel, never the four of the full decode.
  std::optional<model::GreyPicture> DecodeGrey(std::span<const std::uint8_t> bytes,
                                               std::string* why = nullptr) const override;
};

}  // namespace kerf::platform
