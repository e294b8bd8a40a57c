// CGlyphCache: flattened glyphs kept for reuse between layouts. A sign repeats the same
// few letters in the same few fonts thousands of times, and loading and flattening an
// outline costs far more than copying the result.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "lettering/log_font.h"
#include "lettering/outline_extractor.h"

namespace kerf::lettering {

class CGlyphCache {
 public:
  // Kept glyphs are forgotten all at once when this many are held: a document uses a
  // few hundred, and a bound keeps a run over thousands of sizes and angles small.
  static constexpr std::size_t MaxGlyphs = 8192;

  // A number naming one font record with its flattening; never reused, so a number
  // taken before the cache was emptied finds nothing rather than another font's glyph.
  std::uint64_t FontKey(const LogFont& font, int steps, float scale, float unitCm = 0.0f);

  // The kept glyph of `code` in that font, or nullptr. Valid until the next Keep.
  const GlyphOutline* Find(std::uint64_t fontKey, std::uint32_t code) const;
  // Keeps a copy of `glyph` and returns it.
  const GlyphOutline* Keep(std::uint64_t fontKey, std::uint32_t code, const GlyphOutline& glyph);

  std::size_t Size() const { return glyphs_.size(); }

 private:
  // The font record as stored (every field, the whole face name), with the flattening.
  struct FontRecord {
    std::array<std::uint8_t, LogFontSize> font{};
    int steps = 0;
    std::uint32_t scaleBits = 0;
    std::uint32_t unitBits = 0;  // the size flattening follows (0: fixed steps)
    friend auto operator<=>(const FontRecord&, const FontRecord&) = default;
  };
  void ForgetAll();
  static std::uint64_t GlyphKey(std::uint64_t fontKey, std::uint32_t code) {
    return (fontKey << 32) | code;
  }

  std::map<FontRecord, std::uint64_t> fonts_;
  std::unordered_map<std::uint64_t, GlyphOutline> glyphs_;
  std::uint64_t nextFontKey_ = 1;
};

}  // namespace kerf::lettering
