// Walks just far enough into a PNG, JPEG, TIFF or BMP header to find its resolution
// fields; every read is checked against the bytes there are.
#include "platform/stated_resolution.h"

#include <algorithm>
#include <cstring>

namespace kerf::platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool Has(Bytes bytes, std::size_t at, std::size_t count) {
  return at <= bytes.size() && count <= bytes.size() - at;
}

std::uint32_t Big32(Bytes b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}
std::uint16_t Big16(Bytes b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
std::uint32_t Little32(Bytes b, std::size_t at) {
  return std::uint32_t{b[at + 3]} << 24 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 1]} << 8 | b[at];
}

bool StartsWith(Bytes bytes, const char* magic, std::size_t length) {
  return Has(bytes, 0, length) && std::memcmp(bytes.data(), magic, length) == 0;
}

// Chunks up to the first image data; pHYs counts only in pixels per metre (unit 1).
bool PngStates(Bytes b) {
  std::size_t at = 8;
  while (Has(b, at, 8)) {
    const std::uint32_t length = Big32(b, at);
    const char* type = reinterpret_cast<const char*>(&b[at + 4]);
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) return false;
    if (std::memcmp(type, "pHYs", 4) == 0)
      return length == 9 && Has(b, at + 8, 9) && Big32(b, at + 8) > 0 && Big32(b, at + 12) > 0 &&
             b[at + 16] == 1;
    if (!Has(b, at + 8, std::size_t{length} + 4)) return false;
    at += 12 + std::size_t{length};
  }
  return false;
}

// Markers up to the start of the scan; the JFIF header's units 1 (inch) or 2 (cm).
bool JpegStates(Bytes b) {
  std::size_t at = 2;
  while (Has(b, at, 4)) {
    if (b[at] != 0xFF) return false;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // start of scan, end of image
    const std::uint16_t length = Big16(b, at + 2);
    if (length < 2 || !Has(b, at + 2, length)) return false;
    const std::size_t data = at + 4;
    if (marker == 0xE0 && length >= 16 && std::memcmp(&b[data], "JFIF\0", 5) == 0) {
      const std::uint8_t units = b[data + 7];
      return (units == 1 || units == 2) && Big16(b, data + 8) > 0 && Big16(b, data + 10) > 0;
    }
    at += 2 + std::size_t{length};
  }
  return false;
}

// The first directory: XResolution and YResolution (positive rationals), in the unit
// ResolutionUnit names (inch when absent; 1 means "no unit").
bool TiffStates(Bytes b) {
  const bool little = b[0] == 'I';
  auto u16 = [&](std::size_t at) {
    return little ? static_cast<std::uint16_t>(b[at] | b[at + 1] << 8) : Big16(b, at);
  };
  auto u32 = [&](std::size_t at) { return little ? Little32(b, at) : Big32(b, at); };
  const std::size_t directory = u32(4);
  if (!Has(b, directory, 2)) return false;
  const std::size_t count = u16(directory);
  if (!Has(b, directory + 2, count * 12)) return false;
  auto positiveRational = [&](std::size_t entry) {
    if (u16(entry + 2) != 5 || u32(entry + 4) < 1) return false;  // type RATIONAL
    const std::size_t value = u32(entry + 8);
    return Has(b, value, 8) && u32(value) > 0 && u32(value + 4) > 0;
  };
  bool x = false, y = false;
  std::uint16_t unit = 2;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = directory + 2 + i * 12;
    switch (u16(entry)) {
      case 282:
        x = positiveRational(entry);
        break;
      case 283:
        y = positiveRational(entry);
        break;
      case 296:
        unit = u16(entry + 8);
        break;
      default:
        break;
    }
  }
  return x && y && (unit == 2 || unit == 3);
}

// The info header's pixels per metre (the older 12-byte core header has none).
bool BmpStates(Bytes b) {
  if (!Has(b, 14, 4) || Little32(b, 14) < 40 || !Has(b, 38, 8)) return false;
  return static_cast<std::int32_t>(Little32(b, 38)) > 0 &&
         static_cast<std::int32_t>(Little32(b, 42)) > 0;
}

}  // namespace

bool StatesResolution(Bytes bytes) {
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return PngStates(bytes);
  if (StartsWith(bytes, "\xFF\xD8", 2)) return JpegStates(bytes);
  if (StartsWith(bytes, "II*\0", 4) || StartsWith(bytes, "MM\0*", 4))
    return Has(bytes, 0, 8) && TiffStates(bytes);
  if (StartsWith(bytes, "BM", 2)) return BmpStates(bytes);
  return false;
}

}  // namespace kerf::platform
