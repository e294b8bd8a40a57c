// Whether a picture file states its own resolution. A decoded QImage always carries one,
// the toolkit's default when the file is silent, and a default must never pass for the
// picture's real size: tracing places its cut lines by it.
#pragma once

#include <cstdint>
#include <span>

namespace kerf::platform {

// True when the header holds the resolution the toolkit's reader would take from it: a PNG
// pHYs chunk in pixels per metre, a JPEG JFIF density in dots per inch or centimetre, a
// TIFF's X and Y resolution in inches or centimetres, a BMP's pixels per metre. False
// for any other format and for damaged headers.
bool StatesResolution(std::span<const std::uint8_t> bytes);

}  // namespace kerf::platform
