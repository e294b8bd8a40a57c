// Grey levels of decoded pixels, for tracing: colour becomes its luminance and
// transparency is laid over white paper, so a logo on a transparent background traces
// as the logo.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/image_decoder.h"

namespace kerf::model {

// The luminance of one 0xAARRGGBB pixel over white (Rec. 601 weights, rounded).
std::uint8_t GreyLevel(std::uint32_t argb);

// Rows of ARGB pixels to grey levels; `out` holds as many bytes as `argb` has pixels.
void GreyLevels(const std::uint32_t* argb, std::size_t count, std::uint8_t* out);

GreyPicture GreyOf(const DecodedPicture& picture);

}  // namespace kerf::model
