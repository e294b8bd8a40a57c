// Luminance of ARGB pixels laid over white; see grey_picture.h.
#include "model/grey_picture.h"

namespace kerf::model {

// Reduces ARGB pixels to one grey byte each, letting white show through in proportion to their
// transparency. GreyOf copies size and resolution unchanged and runs GreyLevels over the pixel
// buffer, which calls GreyLevel for each pixel.
std::uint8_t GreyLevel(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  const std::uint32_t r = (argb >> 16) & 0xFFu;
  const std::uint32_t g = (argb >> 8) & 0xFFu;
  const std::uint32_t b = argb & 0xFFu;
  // Weights in thousandths: 255 * 1000 * 255 still fits 32 bits comfortably.
  const std::uint32_t luma = 299u * r + 587u * g + 114u * b;   // 0 .. 255000
  const std::uint32_t over = luma * a + 255000u * (255u - a);  // 0 .. 65025000
  // Adding half the divisor rounds to the nearest level. Alpha 0 gives 65025000 whatever the
  // colour, which comes out as 255.
  return static_cast<std::uint8_t>((over + 127500u) / 255000u);
}

void GreyLevels(const std::uint32_t* argb, std::size_t count, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i) out[i] = GreyLevel(argb[i]);
}

GreyPicture GreyOf(const DecodedPicture& picture) {
  GreyPicture grey;
  grey.width = picture.width;
  grey.height = picture.height;
  grey.dpiX = picture.dpiX;
  grey.dpiY = picture.dpiY;
  // Sized by the pixels actually present, not by width times height, so GreyLevels stays inside
  // both buffers.
  grey.levels.resize(picture.pixels.size());
  GreyLevels(picture.pixels.data(), picture.pixels.size(), grey.levels.data());
  return grey;
}

}  // namespace kerf::model
