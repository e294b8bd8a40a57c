// Packing grey levels into potrace's words, most significant bit leftmost; see
// ink_bitmap.h.
#include "trace/ink_bitmap.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "model/check.h"

namespace kerf::trace {
namespace {

// Packs a picture's levels into words_ one scanline at a time, flipping the rows, then describes
// those words to potrace through bitmap_. The map pointer aims into words_, so the vector must not
// be resized afterwards. Ink() reads back by the same word and bit layout, and InkCount() counts
// set bits over whole words, padding included.
constexpr int WordBits = static_cast<int>(sizeof(potrace_word) * CHAR_BIT);
constexpr potrace_word TopBit = potrace_word{1} << (WordBits - 1);

}  // namespace

InkBitmap::InkBitmap(const model::GreyPicture& picture, int threshold, bool invert) {
  KERF_CHECK(picture.width >= 0 && picture.height >= 0);
  KERF_CHECK(picture.levels.size() ==
             static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  // Rounds up to whole words: with 64-bit words a width of 65 gives (65 + 63) / 64 = 2.
  const int wordsPerRow = (picture.width + WordBits - 1) / WordBits;
  words_.assign(static_cast<std::size_t>(wordsPerRow) * static_cast<std::size_t>(picture.height),
                0);
  // A lookup of ink by level keeps the inner loop free of the invert test.
  bool ink[256];
  // Threshold 128 inks levels 0 to 127, or 128 to 255 when inverted; threshold 0 inks nothing and
  // 256 everything, unless inverted.
  for (int level = 0; level < 256; ++level) ink[level] = (level < threshold) != invert;

  const auto width = static_cast<std::size_t>(picture.width);
  for (int row = 0; row < picture.height; ++row) {
    const std::uint8_t* levels = picture.levels.data() + static_cast<std::size_t>(row) * width;
    // The picture's top row goes to the last scanline: of 10 rows, row 0 lands in scanline 9.
    potrace_word* out =
        words_.data() + static_cast<std::size_t>(picture.height - 1 - row) * wordsPerRow;
    for (int word = 0; word < wordsPerRow; ++word) {
      const int begin = word * WordBits;
      // The last word stops at the picture's width and leaves its spare low bits zero; InkCount()
      // would count them otherwise.
      const int end = std::min(begin + WordBits, picture.width);
      potrace_word bits = 0;
      potrace_word bit = TopBit;
      for (int x = begin; x < end; ++x, bit >>= 1)
        if (ink[levels[x]]) bits |= bit;
      out[word] = bits;
    }
  }
  bitmap_.w = picture.width;
  bitmap_.h = picture.height;
  bitmap_.dy = wordsPerRow;
  bitmap_.map = words_.data();
}

bool InkBitmap::Ink(int x, int y) const {
  if (x < 0 || y < 0 || x >= bitmap_.w || y >= bitmap_.h) return false;
  const potrace_word word =
      words_[static_cast<std::size_t>(y) * bitmap_.dy + static_cast<std::size_t>(x / WordBits)];
  return (word & (TopBit >> (x % WordBits))) != 0;
}

std::size_t InkBitmap::InkCount() const {
  std::size_t count = 0;
  for (potrace_word word : words_) count += static_cast<std::size_t>(std::popcount(word));
  return count;
}

}  // namespace kerf::trace
