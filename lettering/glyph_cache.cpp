// The glyph cache: font records numbered once, glyphs found by font number and code.
#include "lettering/glyph_cache.h"

#include <bit>

namespace kerf::lettering {

std::uint64_t CGlyphCache::FontKey(const LogFont& font, int steps, float scale, float unitCm) {
  if (fonts_.size() >= MaxGlyphs) ForgetAll();
  const FontRecord record{font.ToBytes(), steps, std::bit_cast<std::uint32_t>(scale),
                          std::bit_cast<std::uint32_t>(unitCm)};
  const auto [at, added] = fonts_.try_emplace(record, nextFontKey_);
  if (added) ++nextFontKey_;
  return at->second;
}

void CGlyphCache::ForgetAll() {
  glyphs_.clear();
  fonts_.clear();  // their numbers are not handed out again
}

const GlyphOutline* CGlyphCache::Find(std::uint64_t fontKey, std::uint32_t code) const {
  const auto found = glyphs_.find(GlyphKey(fontKey, code));
  return found == glyphs_.end() ? nullptr : &found->second;
}

const GlyphOutline* CGlyphCache::Keep(std::uint64_t fontKey, std::uint32_t code,
                                      const GlyphOutline& glyph) {
  if (glyphs_.size() >= MaxGlyphs) ForgetAll();
  return &(glyphs_[GlyphKey(fontKey, code)] = glyph);
}

}  // namespace kerf::lettering
