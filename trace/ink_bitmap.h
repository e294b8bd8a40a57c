// The one-bit bitmap potrace traces: which pixels of a grey picture are ink. Scanline 0
// is the picture's bottom row, so potrace's coordinates grow upwards as the design's do.
#pragma once

#include <cstdint>
#include <vector>

#include <potracelib.h>

#include "model/image_decoder.h"

namespace kerf::trace {

class InkBitmap {
 public:
  // Ink is every level below `threshold` (0 to 256), or at or above it when `invert`.
  InkBitmap(const model::GreyPicture& picture, int threshold, bool invert);
  // The bitmap points into the words, which a move carries along and a copy would not.
  InkBitmap(const InkBitmap&) = delete;
  InkBitmap& operator=(const InkBitmap&) = delete;
  InkBitmap(InkBitmap&&) = default;
  InkBitmap& operator=(InkBitmap&&) = default;

  const potrace_bitmap_t& Bitmap() const { return bitmap_; }
  bool Ink(int x, int y) const;  // y counted from the bottom, as potrace does
  std::size_t InkCount() const;

 private:
  std::vector<potrace_word> words_;
  potrace_bitmap_t bitmap_{};
};

}  // namespace kerf::trace
