// Pixel shuffles for the image element's flips and quarter turns; see picture_orientation.h.
// One template serves the colour pictures the element shows and the grey levels tracing
// reads, so that a traced picture lies exactly as it is shown.
#include "model/picture_orientation.h"

#include <cstddef>
#include <utility>

namespace kerf::model {
namespace {

// Index of a pixel in row order, so At(2, 1, 4) is 6. The factors are widened before multiplying,
// so that the product of a large picture does not overflow int.
std::size_t At(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// These overloads let the templates below work on either picture type, whose value arrays have
// different names.
auto& Values(DecodedPicture& picture) {
  return picture.pixels;
}
const auto& Values(const DecodedPicture& picture) {
  return picture.pixels;
}
auto& Values(GreyPicture& picture) {
  return picture.levels;
}
const auto& Values(const GreyPicture& picture) {
  return picture.levels;
}

// A picture of the given size, with the resolution of `from` (exchanged when turned).
template <class Picture>
Picture Shaped(const Picture& from, int width, int height, bool swapResolution) {
  Picture out;
  out.width = width;
  out.height = height;
  // A quarter turn lays the old rows along the new columns: 300 by 200 dpi becomes 200 by 300,
  // which keeps the physical size of the picture.
  out.dpiX = swapResolution ? from.dpiY : from.dpiX;
  out.dpiY = swapResolution ? from.dpiX : from.dpiY;
  // Width times height is the same after a turn, so the source's count fits either shape.
  Values(out).resize(Values(from).size());
  return out;
}

template <class Picture>
Picture MirrorLeftRight(const Picture& picture) {
  // Written to a second picture, since the source pixels must stay readable until they are copied.
  // In a row 4 wide, column 0 goes to 3 and column 1 to 2.
  Picture out = Shaped(picture, picture.width, picture.height, false);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      Values(out)[At(picture.width - 1 - x, y, picture.width)] =
          Values(picture)[At(x, y, picture.width)];
  return out;
}

template <class Picture>
Picture MirrorTopBottom(const Picture& picture) {
  Picture out = Shaped(picture, picture.width, picture.height, false);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      Values(out)[At(x, picture.height - 1 - y, picture.width)] =
          Values(picture)[At(x, y, picture.width)];
  return out;
}

template <class Picture>
Picture Turn(const Picture& picture, int degrees) {
  const int w = picture.width;
  const int h = picture.height;
  const auto& in = Values(picture);
  switch (degrees) {
    case 90: {  // top-right corner becomes top-left
      // The result is h wide, so its index takes h as the row width while the source's takes w.
      // With w = 3 and h = 2, pixel (2, 0) lands on (0, 0) and pixel (0, 0) on (0, 2).
      Picture out = Shaped(picture, h, w, true);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Values(out)[At(y, w - 1 - x, h)] = in[At(x, y, w)];
      return out;
    }
    case 180: {
      Picture out = Shaped(picture, w, h, false);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Values(out)[At(w - 1 - x, h - 1 - y, w)] = in[At(x, y, w)];
      return out;
    }
    case 270: {  // top-left corner becomes top-right
      // With w = 3 and h = 2, pixel (0, 0) lands on (1, 0) and pixel (2, 0) on (1, 2).
      Picture out = Shaped(picture, h, w, true);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Values(out)[At(h - 1 - y, x, h)] = in[At(x, y, w)];
      return out;
    }
    default:
      return picture;
  }
}

// The order matters with a quarter turn: a left-right mirror before it gives the same picture as a
// top-bottom mirror after it, so swapping the steps would change the result.
template <class Picture>
Picture Orient(const Picture& picture, bool flipH, bool flipV, int rotation) {
  Picture out = flipH ? MirrorLeftRight(picture) : picture;
  if (flipV) out = MirrorTopBottom(out);
  // Other angles, 0 and negative ones included, leave the picture unturned; nothing is reduced to
  // the 0 to 360 range here.
  if (rotation == 90 || rotation == 180 || rotation == 270) out = Turn(out, rotation);
  return out;
}

}  // namespace

DecodedPicture MirroredLeftRight(const DecodedPicture& picture) {
  return MirrorLeftRight(picture);
}

DecodedPicture MirroredTopBottom(const DecodedPicture& picture) {
  return MirrorTopBottom(picture);
}

DecodedPicture Turned(const DecodedPicture& picture, int degrees) {
  return Turn(picture, degrees);
}

DecodedPicture Oriented(const DecodedPicture& picture, bool flipH, bool flipV, int rotation) {
  return Orient(picture, flipH, flipV, rotation);
}

GreyPicture Oriented(const GreyPicture& picture, bool flipH, bool flipV, int rotation) {
  return Orient(picture, flipH, flipV, rotation);
}

}  // namespace kerf::model
