// Pixel shuffles for the image element's flips and quarter turns; see picture_orientation.h.
#include "model/picture_orientation.h"

#include <cstddef>
#include <utility>

namespace kerf::model {
namespace {

std::size_t At(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// A picture of the given size, with the resolution of `from` (exchanged when turned).
DecodedPicture Shaped(const DecodedPicture& from, int width, int height, bool swapResolution) {
  DecodedPicture out;
  out.width = width;
  out.height = height;
  out.dpiX = swapResolution ? from.dpiY : from.dpiX;
  out.dpiY = swapResolution ? from.dpiX : from.dpiY;
  out.pixels.resize(from.pixels.size());
  return out;
}

}  // namespace

DecodedPicture MirroredLeftRight(const DecodedPicture& picture) {
  DecodedPicture out = Shaped(picture, picture.width, picture.height, false);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      out.pixels[At(picture.width - 1 - x, y, picture.width)] =
          picture.pixels[At(x, y, picture.width)];
  return out;
}

DecodedPicture MirroredTopBottom(const DecodedPicture& picture) {
  DecodedPicture out = Shaped(picture, picture.width, picture.height, false);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      out.pixels[At(x, picture.height - 1 - y, picture.width)] =
          picture.pixels[At(x, y, picture.width)];
  return out;
}

DecodedPicture Turned(const DecodedPicture& picture, int degrees) {
  const int w = picture.width;
  const int h = picture.height;
  switch (degrees) {
    case 90: {  // top-right corner becomes top-left
      DecodedPicture out = Shaped(picture, h, w, true);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.pixels[At(y, w - 1 - x, h)] = picture.pixels[At(x, y, w)];
      return out;
    }
    case 180: {
      DecodedPicture out = Shaped(picture, w, h, false);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          out.pixels[At(w - 1 - x, h - 1 - y, w)] = picture.pixels[At(x, y, w)];
      return out;
    }
    case 270: {  // top-left corner becomes top-right
      DecodedPicture out = Shaped(picture, h, w, true);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.pixels[At(h - 1 - y, x, h)] = picture.pixels[At(x, y, w)];
      return out;
    }
    default:
      return picture;
  }
}

DecodedPicture Oriented(const DecodedPicture& picture, bool flipH, bool flipV, int rotation) {
  DecodedPicture out = flipH ? MirroredLeftRight(picture) : picture;
  if (flipV) out = MirroredTopBottom(out);
  if (rotation == 90 || rotation == 180 || rotation == 270) out = Turned(out, rotation);
  return out;
}

}  // namespace kerf::model
