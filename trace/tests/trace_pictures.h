// Pictures drawn for the tracing tests: grey levels given by a function of each pixel
// centre's position in centimetres, at a chosen resolution.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "model/image_decoder.h"

namespace kerf::trace::testing {

// x to the right and y downwards from the top-left corner, in cm.
using LevelAt = std::function<std::uint8_t(double x, double y)>;

inline model::GreyPicture DrawnPicture(double widthCm, double heightCm, double dpiX, double dpiY,
                                       const LevelAt& level) {
  model::GreyPicture picture;
  picture.width = static_cast<int>(std::lround(widthCm / 2.54 * dpiX));
  picture.height = static_cast<int>(std::lround(heightCm / 2.54 * dpiY));
  picture.dpiX = dpiX;
  picture.dpiY = dpiY;
  picture.levels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int row = 0; row < picture.height; ++row)
    for (int column = 0; column < picture.width; ++column)
      picture.levels[static_cast<std::size_t>(row) * picture.width + column] =
          level((column + 0.5) * 2.54 / dpiX, (row + 0.5) * 2.54 / dpiY);
  return picture;
}

}  // namespace kerf::trace::testing
