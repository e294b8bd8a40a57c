// Scanner frames to a BMP file; see scan_bitmap.h.
#include "platform/scan_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kerf::platform {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

// A frame that holds a single channel has one sample per pixel, just like grey.
int SamplesPerPixel(FrameLayout layout) {
  return layout == FrameLayout::Rgb ? 3 : 1;
}

bool FrameIsWhole(const ScanFrame& frame) {
  if (frame.depth != 1 && frame.depth != 8 && frame.depth != 16) return false;
  if (frame.pixelsPerLine <= 0 || frame.bytesPerLine <= 0) return false;
  // Computed in long long so that a wide line cannot overflow int. Ten 1-bit pixels need (10 + 7)
  // / 8 = 2 bytes; a longer line is accepted as padded.
  const long long bits = 1LL * frame.pixelsPerLine * SamplesPerPixel(frame.layout) * frame.depth;
  return (bits + 7) / 8 <= frame.bytesPerLine;
}

// The sample `index` of a line (counted across interleaved channels), as 8 bits. A 1-bit
// sample set means black, as scanners deliver line art.
std::uint8_t Sample(const ScanFrame& frame, int line, long index) {
  // Rows are bytesPerLine apart, not the width, so the scanner's padding is skipped. The cast
  // comes before the product to keep large scans out of int range trouble.
  const std::uint8_t* row = frame.data.data() + static_cast<std::size_t>(line) * frame.bytesPerLine;
  switch (frame.depth) {
    case 1:
      // The leftmost pixel is the highest bit: index 10 is byte 1, mask 0x20.
      return (row[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
    case 8:
      return row[index];
    default: {
      std::uint16_t value = 0;
      // Copied with memcpy because the row need not be aligned for 16-bit access. Only the high
      // byte is kept, so 0xABCD becomes 0xAB.
      std::memcpy(&value, row + 2 * index, 2);
      return static_cast<std::uint8_t>(value >> 8);
    }
  }
}

// BMP fields are little-endian, so the bytes are written one by one whatever the machine's order.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// File and info headers and the colour table; the pixel rows follow.
std::vector<std::uint8_t> Headers(int width, int height, int bitsPerPixel, int rowBytes,
                                  double dpi) {
  const int colours = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
  // The table has four bytes a colour, so pixels start at 62 for 1 bit, 1078 for 8 bits and 54 for
  // 24 bits.
  const std::size_t pixelOffset = FileHeaderSize + InfoHeaderSize + 4 * colours;
  const std::size_t fileSize = pixelOffset + static_cast<std::size_t>(rowBytes) * height;
  std::vector<std::uint8_t> out(pixelOffset, 0);
  // Only the headers count towards the size; the callers append rows from pixelOffset on, and the
  // reservation spares them reallocations.
  out.reserve(fileSize);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(fileSize));
  Put32(out, 10, static_cast<std::uint32_t>(pixelOffset));
  Put32(out, 14, InfoHeaderSize);
  Put32(out, 18, static_cast<std::uint32_t>(width));
  // A positive height means the bottom row comes first, which is why the writers below run from
  // the last line up.
  Put32(out, 22, static_cast<std::uint32_t>(height));
  Put16(out, 26, 1);
  Put16(out, 28, static_cast<std::uint16_t>(bitsPerPixel));
  Put32(out, 34, static_cast<std::uint32_t>(rowBytes) * static_cast<std::uint32_t>(height));
  // BMP stores pixels per metre: 300 dpi becomes 11811. An unknown resolution of 0 stays 0.
  const auto perMetre = static_cast<std::uint32_t>(std::lround(std::max(dpi, 0.0) / 0.0254));
  Put32(out, 38, perMetre);
  Put32(out, 42, perMetre);
  Put32(out, 46, static_cast<std::uint32_t>(colours));
  // 1 bit: index 0 white, 1 black (the scanner's own meaning); 8 bits: a grey ramp.
  for (int i = 0; i < colours; ++i) {
    const auto grey = static_cast<std::uint8_t>(bitsPerPixel == 1 ? (i ? 0 : 255) : i);
    const std::size_t at = FileHeaderSize + InfoHeaderSize + 4 * i;
    out[at] = out[at + 1] = out[at + 2] = grey;
  }
  return out;
}

int RowBytes(int width, int bitsPerPixel) {
  // BMP rows are padded to a multiple of four bytes: 10 pixels at 24 bits are 240 bits, 30 bytes,
  // stored in 32.
  return ((width * bitsPerPixel + 31) / 32) * 4;
}

std::vector<std::uint8_t> LineArt(const ScanFrame& frame, int height, double dpi) {
  const int width = frame.pixelsPerLine;
  const int rowBytes = RowBytes(width, 1);
  std::vector<std::uint8_t> out = Headers(width, height, 1, rowBytes, dpi);
  const int used = (width + 7) / 8;
  for (int line = height - 1; line >= 0; --line) {
    const auto* row = frame.data.data() + static_cast<std::size_t>(line) * frame.bytesPerLine;
    // The bits go over unchanged, since the colour table from Headers gives a set bit the
    // scanner's meaning. Only the used bytes are taken, dropping any padding of the scanner's.
    out.insert(out.end(), row, row + used);
    out.insert(out.end(), rowBytes - used, 0);
  }
  return out;
}

std::vector<std::uint8_t> Grey(const ScanFrame& frame, int height, double dpi) {
  const int width = frame.pixelsPerLine;
  const int rowBytes = RowBytes(width, 8);
  std::vector<std::uint8_t> out = Headers(width, height, 8, rowBytes, dpi);
  for (int line = height - 1; line >= 0; --line) {
    // Sample also brings 16-bit grey down to the 8 bits written here.
    for (int x = 0; x < width; ++x) out.push_back(Sample(frame, line, x));
    out.insert(out.end(), rowBytes - width, 0);
  }
  return out;
}

// Colour from one interleaved frame or from three channel frames.
std::vector<std::uint8_t> Colour(const std::vector<const ScanFrame*>& rgb, int width, int height,
                                 double dpi) {
  const int rowBytes = RowBytes(width, 24);
  std::vector<std::uint8_t> out = Headers(width, height, 24, rowBytes, dpi);
  // The caller passes the same frame three times when it is interleaved, so equal pointers tell
  // the two cases apart.
  const bool interleaved = rgb[0] == rgb[1];
  for (int line = height - 1; line >= 0; --line) {
    for (int x = 0; x < width; ++x) {
      for (int channel = 2; channel >= 0; --channel) {  // BMP keeps blue first
        // Blue of pixel 5 is sample 3 * 5 + 2 = 17 in an interleaved line, but sample 5 in the
        // blue frame.
        const long index = interleaved ? 3L * x + channel : x;
        out.push_back(Sample(*rgb[channel], line, index));
      }
    }
    out.insert(out.end(), rowBytes - 3 * width, 0);
  }
  return out;
}

// The result points into `frames` and holds only as long as that vector is unchanged.
const ScanFrame* Find(const std::vector<ScanFrame>& frames, FrameLayout layout) {
  const auto it = std::find_if(frames.begin(), frames.end(),
                               [layout](const ScanFrame& f) { return f.layout == layout; });
  return it == frames.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BitmapFromFrames(const std::vector<ScanFrame>& frames,
                                                          double dpi) {
  if (frames.empty()) return std::nullopt;
  for (const ScanFrame& frame : frames) {
    // One width serves all frames, so they must agree on it. Depths may differ, as Sample goes by
    // each frame's own.
    if (!FrameIsWhole(frame) || frame.pixelsPerLine != frames[0].pixelsPerLine) return std::nullopt;
  }
  int height = frames[0].Lines();
  // The shortest frame sets the height, so no channel is read past its end: 1000, 1000 and 990
  // lines give 990.
  for (const ScanFrame& frame : frames) height = std::min(height, frame.Lines());
  if (height <= 0) return std::nullopt;
  const int width = frames[0].pixelsPerLine;

  if (const ScanFrame* rgb = Find(frames, FrameLayout::Rgb))
    return Colour({rgb, rgb, rgb}, width, height, dpi);
  const ScanFrame* red = Find(frames, FrameLayout::Red);
  const ScanFrame* green = Find(frames, FrameLayout::Green);
  const ScanFrame* blue = Find(frames, FrameLayout::Blue);
  if (red || green || blue) {
    // An incomplete set of channels gives no picture rather than one with false colours.
    if (!red || !green || !blue) return std::nullopt;
    return Colour({red, green, blue}, width, height, dpi);
  }
  // Only grey frames are left at this point, and the first one makes the picture.
  const ScanFrame& grey = frames[0];
  return grey.depth == 1 ? LineArt(grey, height, dpi) : Grey(grey, height, dpi);
}

}  // namespace kerf::platform
