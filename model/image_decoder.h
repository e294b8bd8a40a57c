// What the image element and tracing need of a picture decoder: bytes in, pixels (or
// grey levels) and resolution out. The model declares it so that it stays free of any
// toolkit; platform/ supplies the implementation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kerf::model {

// A decoded raster picture, rows top to bottom, each pixel 0xAARRGGBB.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  double dpiX = 0.0;  // pixels per inch; 0 when the file does not say
  double dpiY = 0.0;
  std::vector<std::uint32_t> pixels;
};

// The same picture as grey levels at one byte a pixel (model/grey_picture.h says how),
// rows top to bottom, 0 black and 255 white.
struct GreyPicture {
  int width = 0;
  int height = 0;
  double dpiX = 0.0;
  double dpiY = 0.0;
  std::vector<std::uint8_t> levels;
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // nullopt when the bytes are not a picture this decoder reads; *why then says so.
  virtual std::optional<DecodedPicture> Decode(std::span<const std::uint8_t> bytes,
                                               std::string* why = nullptr) const = 0;
  // The grey levels alone. This one decodes whole and converts; a decoder that can
  // convert piece by piece overrides it, so that a big scan never needs four bytes a pixel.
  virtual std::optional<GreyPicture> DecodeGrey(std::span<const std::uint8_t> bytes,
                                                std::string* why = nullptr) const;
};

}  // namespace kerf::model
