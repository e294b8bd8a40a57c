// The 92-byte page record: paper name, size, size lock, orientation and margins in
// millimetres. Documents store it after the origin mark, and the document settings
// store keeps its paper records in the same layout.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/geometry_types.h"

namespace kerf::document {

struct PageBlock {
  static constexpr std::size_t Size = 92;
  static constexpr std::size_t NameSize = 64;

  std::array<char, NameSize> paperName{'A', '4'};  // NUL-terminated when shorter than 64
  std::int32_t width = 210;                        // mm
  std::int32_t height = 297;                       // mm
  std::int16_t sizeLock = 1;
  std::int16_t orientation = 1;  // 1 portrait, anything else landscape
  std::int32_t left = 12;
  std::int32_t top = 10;
  std::int32_t right = 12;
  std::int32_t bottom = 17;

  std::string PaperName() const;
  // Truncated to 63 bytes so that the record stays NUL-terminated.
  void SetPaperName(std::string_view name);

  bool IsPortrait() const { return orientation == 1; }
  // Page extents in mm along x and y: width and height, exchanged in landscape.
  std::int32_t ExtentX() const { return IsPortrait() ? width : height; }
  std::int32_t ExtentY() const { return IsPortrait() ? height : width; }

  // (0, 0) to the page extents, in cm.
  model::FRect PageRect() const;
  // The page less its margins, in cm.
  model::FRect MarginRect() const;
  // Where the cutter's origin lies on the page, in cm: the upper-left corner of the
  // margin rectangle in portrait, its lower-left corner in landscape (the paper then
  // feeds sideways, so the cutter's first corner is the bottom one).
  model::FPoint PlotOrigin() const;

  // Little-endian record; the name's bytes after its terminator are written as zeros.
  std::array<std::uint8_t, Size> Encode() const;
  static PageBlock Decode(std::span<const std::uint8_t, Size> bytes);

  friend bool operator==(const PageBlock&, const PageBlock&) = default;
};

}  // namespace kerf::document
