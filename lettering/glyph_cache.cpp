// The glyph cache: font records numbered once, glyphs found by font number and code.
#include "lettering/glyph_cache.h"

#include <bit>
#include <tuple>

namespace kerf::lettering {

bool CGlyphCache::FontRecordLess::operator()(const FontRecord& a, const FontRecord& b) const {
  return std::tie(a.steps, a.scaleBits, a.font.lfHeight, a.font.lfWidth, a.font.lfEscapement,
                  a.font.lfOrientation, a.font.lfWeight, a.font.lfItalic, a.font.lfUnderline,
                  a.font.lfStrikeOut, a.font.lfCharSet, a.font.lfOutPrecision,
                  a.font.lfClipPrecision, a.font.lfQuality, a.font.lfPitchAndFamily,
                  a.font.lfFaceName) <
         std::tie(b.steps, b.scaleBits, b.font.lfHeight, b.font.lfWidth, b.font.lfEscapement,
                  b.font.lfOrientation, b.font.lfWeight, b.font.lfItalic, b.font.lfUnderline,
                  b.font.lfStrikeOut, b.font.lfCharSet, b.font.lfOutPrecision,
                  b.font.lfClipPrecision, b.font.lfQuality, b.font.lfPitchAndFamily,
                  b.font.lfFaceName);
}

std::uint64_t CGlyphCache::FontKey(const LogFont& font, int steps, float scale) {
  if (fonts_.size() >= MaxGlyphs) {
    glyphs_.clear();
    fonts_.clear();
  }
  const FontRecord record{font, steps, std::bit_cast<std::uint32_t>(scale)};
  const auto [at, added] = fonts_.try_emplace(record, nextFontKey_);
  if (added) ++nextFontKey_;
  return at->second;
}

const GlyphOutline* CGlyphCache::Find(std::uint64_t fontKey, std::uint32_t code) const {
  const auto found = glyphs_.find(GlyphKey(fontKey, code));
  return found == glyphs_.end() ? nullptr : &found->second;
}

const GlyphOutline* CGlyphCache::Keep(std::uint64_t fontKey, std::uint32_t code,
                                      const GlyphOutline& glyph) {
  if (glyphs_.size() >= MaxGlyphs) {
    glyphs_.clear();
    fonts_.clear();  // their numbers are not handed out again
  }
  return &(glyphs_[GlyphKey(fontKey, code)] = glyph);
}

}  // namespace kerf::lettering
