// COutlineExtractor: one character at a time, the flattened contours of an outline
// font in integer font units (y down), shifted so the origin lies on the descent line.
// Curves become at least `steps` straight pieces per segment, more when the glyph's real
// size would otherwise leave the chords further than MaxChordError from the curve (large
// lettering cut as coarse polygons shows in the vinyl). With a glyph cache, glyphs of
// the font's own face are kept and reused; the result is the same either way.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lettering/font_rasteriser.h"
#include "lettering/log_font.h"

namespace kerf::lettering {

class CGlyphCache;

enum OutlineKind : std::int16_t {
  OutlineStart = 1,
  OutlineLine = 2,
  OutlineCurve = 3,
  OutlineClose = 4,
};

struct OutlineCommand {
  std::int16_t kind = OutlineStart;
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const OutlineCommand&, const OutlineCommand&) = default;
};

struct GlyphOutline {
  std::int32_t code = -1;
  std::int32_t blackBoxWidth = 0;
  std::int32_t blackBoxHeight = 0;
  std::int32_t advance = 0;
  std::vector<OutlineCommand> commands;
};

// How far, in cm, a chord of a flattened curve may lie from the curve itself.
inline constexpr double MaxChordError = 0.001;

// Appends the contours of `glyph` as commands (y turned downward), flattening each
// quadratic and cubic segment into `steps` points, or into as many more as keep every
// chord within MaxChordError when a font unit is `unitCm` long on the cut (0: no more).
void FlattenNativeGlyph(const NativeGlyph& glyph, int steps, std::vector<OutlineCommand>& out,
                        double unitCm = 0.0);

// Moves the commands so the origin lies on the descent line, for a font turned by
// `escapementTenths` (only whole degrees count) with the given descent.
void ShiftToDescent(std::vector<OutlineCommand>& commands, std::int32_t escapementTenths,
                    std::int32_t descent);

class COutlineExtractor {
 public:
  explicit COutlineExtractor(FontRasteriser& rasteriser, CGlyphCache* cache = nullptr)
      : rasteriser_(rasteriser), cache_(cache) {}

  // `unitCm`: the length of a font unit in the cut lettering (0: fixed `steps`).
  bool Open(const LogFont& font, int steps, float scale, float unitCm = 0.0f);
  // The glyph, valid until the next call or Close; nullptr (and the extractor
  // closed) when the character's outline or advance cannot be obtained.
  const GlyphOutline* GetGlyph(std::uint32_t code);
  void Close();
  bool IsOpen() const { return font_ != nullptr; }

 private:
  FontRasteriser& rasteriser_;
  CGlyphCache* cache_ = nullptr;
  std::uint64_t fontKey_ = 0;  // this font in cache_
  std::unique_ptr<RasterFont> font_;
  FixedMatrix transform_;
  int steps_ = 3;
  float scale_ = 1.0f;
  float unitCm_ = 0.0f;
  GlyphOutline glyph_;
  NativeGlyph native_;  // kept to reuse its storage between characters
};

}  // namespace kerf::lettering
