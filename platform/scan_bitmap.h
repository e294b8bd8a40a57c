// Turns the frames a scanner delivers (grey or colour, 1, 8 or 16 bits a sample, colour
// either interleaved or one frame per channel) into a BMP file the picture decoder
// reads: 1-bit black and white, 8-bit grey or 24-bit colour, bottom row first, with the
// scanner's resolution in its header.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kerf::platform {

enum class FrameLayout { Gray, Rgb, Red, Green, Blue };

struct ScanFrame {
  FrameLayout layout = FrameLayout::Gray;
  int depth = 8;  // bits per sample: 1, 8 or 16 (16-bit samples in the machine's order)
  int pixelsPerLine = 0;
  int bytesPerLine = 0;
  std::vector<std::uint8_t> data;  // whole lines; a trailing part line is ignored

  int Lines() const { return bytesPerLine > 0 ? static_cast<int>(data.size()) / bytesPerLine : 0; }
};

// nullopt when the frames make no picture: none, no lines, an unknown depth, a line
// shorter than its pixels need, or a colour frame missing.
std::optional<std::vector<std::uint8_t>> BitmapFromFrames(const std::vector<ScanFrame>& frames,
                                                          double dpi);

}  // namespace kerf::platform
