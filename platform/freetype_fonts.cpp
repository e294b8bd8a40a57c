// Glyph outlines from FreeType in the native outline form the extractor flattens.
// Glyphs are loaded unscaled and scaled here, so the cell-height rule, the width
// field, the escapement and synthetic styles are applied in one exact place.
#include "platform/freetype_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kerf::platform {

using lettering::CurveCSpline;
using lettering::CurveLine;
using lettering::CurveQSpline;
using lettering::FixedMatrix;
using lettering::FixedPoint;
using lettering::LogFont;
using lettering::NativeCurve;
using lettering::NativeGlyph;
using lettering::NativePolygon;

// Turns a LogFont request into glyph outlines and advances. Resolve asks fontconfig for the best
// matching file, OpenFace opens each file and index once into faces_, and CreateFont wraps the
// face in a FreeTypeFont. For each code, Find settles the face and glyph, falling back to other
// faces, and GetOutline then scales, slants, rotates and transforms the points before
// OutlineBuilder turns them into native curves. Fonts borrow both their faces and the
// FreeTypeFonts that made them, so that object must outlive them.
struct FreeTypeFonts::Face {
  FT_Face face = nullptr;  // null when the file could not be opened; remembered as such
  // On fontconfig's weight scale, not the 400 and 700 of lfWeight.
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  std::string family;
  // OpenFace keeps this above zero, because ScaleFor divides by it.
  double cellUnits = 0;  // ascent + descent in font units, the desktop's cell
  double descentUnits = 0;
  // Stays 0 when the face gives no usable average, and ScaleFor then ignores lfWidth.
  double averageWidthUnits = 0;

  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

// Sizes beyond this leave the 16.16 range the native outline form can hold.
constexpr double MaxPixels = 16000.0;

FT_Library Library(void* library) {
  return static_cast<FT_Library>(library);
}
FcConfig* Config(void* config) {
  return static_cast<FcConfig*>(config);
}

int WeightOf(const LogFont& font) {
  return font.lfWeight > 0 ? font.lfWeight : 400;
}

// Holds just what Resolve reads when no character is asked for, so fonts differing only in size,
// width or charset share one entry. The null character keeps a name ending in digits from running
// into the weight.
std::string FontKey(const LogFont& font) {
  return font.FaceName() + '\0' + std::to_string(WeightOf(font)) + (font.lfItalic ? "i" : "r");
}

// The tag steers a fallback search to a font of the right language, since one Chinese, Japanese or
// Korean code point can be drawn differently in each; null adds no preference.
const char* LanguageOf(std::uint8_t charset) {
  switch (charset) {
    case 134:
      return "zh-cn";
    case 136:
      return "zh-tw";
    case 128:
      return "ja";
    case 129:
      return "ko";
    default:
      return nullptr;
  }
}

struct Scale {
  double sx = 0;  // device units per font unit
  double sy = 0;
};

Scale ScaleFor(const FreeTypeFonts::Face& face, const LogFont& font) {
  const double upem = face.face->units_per_EM;
  double ppem = 0;
  if (font.lfHeight < 0) {
    // A negative height is the em size itself: -32 in a face of 2048 units per em gives 32 / 2048
    // = 0.015625.
    ppem = -static_cast<double>(font.lfHeight);
  } else {
    const double cell = font.lfHeight > 0 ? font.lfHeight : 16.0;
    // A positive height is the whole cell, so it is converted to an em size and rounded to a whole
    // pixel: 32 with a cell of 2400 units and an em of 2000 gives 26.67, hence 27.
    ppem = std::round(cell * upem / face.cellUnits);
  }
  Scale scale;
  scale.sy = std::max(ppem, 1.0) / upem;
  scale.sx = scale.sy;
  if (font.lfWidth != 0 && face.averageWidthUnits > 0) {
    // The width replaces the horizontal scale alone and its sign is ignored: 10 with an average of
    // 1000 units gives 0.01.
    scale.sx = std::abs(static_cast<double>(font.lfWidth)) / face.averageWidthUnits;
  }
  return scale;
}

// Collects off-curve controls until an on-curve point arrives, then writes them out as one curve
// ending at that point. No controls may be left pending from one contour to the next.
class OutlineBuilder {
 public:
  explicit OutlineBuilder(std::vector<NativePolygon>& out) : out_(out) {}

  void Contour(const std::vector<FixedPoint>& points, const std::vector<char>& tags) {
    const std::size_t n = points.size();
    if (n == 0) return;
    // A native polygon starts at a point on the curve, so the contour is walked from its first
    // such point and wraps round: with four points and the first on-curve one at 2, the order is
    // 2, 3, 0, 1.
    std::size_t first = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (tags[i] == FT_CURVE_TAG_ON) {
        first = i;
        break;
      }
    }
    NativePolygon& polygon = out_.emplace_back();
    if (first == n) {
      // Only quadratic controls: the contour starts at the implied point between the last and
      // first.
      if (tags[0] != FT_CURVE_TAG_CONIC) {
        // Cubic controls imply no on-curve point between them, so there is nowhere to start and
        // the polygon just added is taken back.
        out_.pop_back();
        return;
      }
      polygon.start = Mid(points[n - 1], points[0]);
      for (std::size_t i = 0; i < n; ++i) Point(polygon, points[i], tags[i]);
    } else {
      polygon.start = points[first];
      for (std::size_t k = 1; k < n; ++k)
        Point(polygon, points[(first + k) % n], tags[(first + k) % n]);
    }
    // Returning to the start writes out the controls still pending; without this the last curve of
    // the contour would be lost.
    Point(polygon, polygon.start, FT_CURVE_TAG_ON);
    // The closing edge is the extractor's own close command.
    if (!polygon.curves.empty() && polygon.curves.back().kind == CurveLine) {
      // A square A, B, C, D has by now the line points B, C, D, A; the final A goes. A record left
      // empty is removed too.
      auto& last = polygon.curves.back().points;
      if (!last.empty() && last.back() == polygon.start) last.pop_back();
      if (last.empty()) polygon.curves.pop_back();
    }
    conic_.clear();
    cubic_.clear();
  }

 private:
  static FixedPoint Mid(FixedPoint a, FixedPoint b) {
    // Coordinates near 32000 are about 2.1 billion in 16.16, so the sum of two needs 64 bits.
    return {static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
            static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2)};
  }

  void Point(NativePolygon& polygon, FixedPoint point, char tag) {
    if (tag == FT_CURVE_TAG_CONIC) {
      cubic_.clear();  // a malformed mix; the conic run wins
      conic_.push_back(point);
      return;
    }
    if (tag == FT_CURVE_TAG_CUBIC) {
      conic_.clear();
      cubic_.push_back(point);
      return;
    }
    if (!conic_.empty()) {
      // Each quadratic run gets a record of its own: every point but the last is a control, with
      // the on-curve points between them implied, so joining two runs would turn an end point into
      // a control.
      NativeCurve& curve = polygon.curves.emplace_back();
      curve.kind = CurveQSpline;
      curve.points = conic_;
      curve.points.push_back(point);
    } else if (cubic_.size() == 2) {
      NativeCurve& curve = Record(polygon, CurveCSpline);
      curve.points.insert(curve.points.end(), cubic_.begin(), cubic_.end());
      curve.points.push_back(point);
    } else {
      // Also reached when the number of cubic controls is not two; those are dropped and a
      // straight line is drawn.
      Record(polygon, CurveLine).points.push_back(point);
    }
    conic_.clear();
    cubic_.clear();
  }

  // Extends the last record when it is of the same kind, so successive lines, or successive cubic
  // triples, share one.
  static NativeCurve& Record(NativePolygon& polygon, std::int16_t kind) {
    if (polygon.curves.empty() || polygon.curves.back().kind != kind) {
      polygon.curves.emplace_back().kind = kind;
    }
    return polygon.curves.back();
  }

  std::vector<NativePolygon>& out_;
  std::vector<FixedPoint> conic_;
  std::vector<FixedPoint> cubic_;
};

class FreeTypeFont : public lettering::RasterFont {
 public:
  FreeTypeFont(FreeTypeFonts& owner, FreeTypeFonts::Face& primary, const LogFont& font)
      : owner_(owner), primary_(primary), font_(font) {
    const Scale scale = ScaleFor(primary, font);
    // Taken from the primary face alone, so a fallback glyph does not change it.
    descent_ = static_cast<std::int32_t>(std::lround(primary.descentUnits * scale.sy));
    // The escapement is in tenths of a degree: 900 is a quarter turn.
    const double angle = font.lfEscapement / 10.0 * std::numbers::pi / 180.0;
    cos_ = std::cos(angle);
    sin_ = std::sin(angle);
  }

  // The contents of out count only when this returns true, as a failure midway leaves the contours
  // built so far. A glyph without contours, such as a space, succeeds with no polygons and an
  // empty box.
  bool GetOutline(std::uint32_t code, const FixedMatrix& transform, NativeGlyph& out) override {
    out.polygons.clear();
    out.blackBoxWidth = out.blackBoxHeight = 0;
    if (!Find(code)) return false;
    FT_Face face = found_->face;
    if (FT_Load_Glyph(face, glyphIndex_, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      return false;
    }
    FT_Outline& outline = face->glyph->outline;
    // Changes the outline in the face's glyph slot, which the next load replaces, so the effect
    // does not build up. The strength is in font units, 41 for an em of 1000, and so grows with
    // the size.
    if (WantsBold(*found_)) FT_Outline_Embolden(&outline, face->units_per_EM / 24);
    // Uses the metrics of the face that has the glyph, so a fallback face is fitted to the
    // requested height by its own cell.
    const Scale scale = ScaleFor(*found_, font_);
    const double shear = WantsOblique(*found_) ? 0.2 : 0.0;
    const double m11 = transform.m11 / 65536.0, m12 = transform.m12 / 65536.0;
    const double m21 = transform.m21 / 65536.0, m22 = transform.m22 / 65536.0;

    OutlineBuilder builder(out.polygons);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    int start = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
      const int end = outline.contours[c];
      if (end < start || end >= outline.n_points) return false;  // damaged outline
      points_.clear();
      tags_.clear();
      for (int i = start; i <= end; ++i) {
        // The slant uses the vertically scaled height, so lfWidth does not alter it: a point 14
        // pixels up moves 2.8 to the right. It must come before the rotation to lean along the
        // baseline.
        const double gx = outline.points[i].x * scale.sx + shear * outline.points[i].y * scale.sy;
        const double gy = outline.points[i].y * scale.sy;
        const double rx = gx * cos_ - gy * sin_, ry = gx * sin_ + gy * cos_;
        const double x = m11 * rx + m12 * ry, y = m21 * rx + m22 * ry;
        // Keeps the conversion below within 32 bits: 32000 * 65536 is 2,097,152,000, just under
        // the limit of 2,147,483,647.
        if (std::abs(x) > 32000 || std::abs(y) > 32000) return false;
        points_.push_back({static_cast<std::int32_t>(std::lround(x * 65536)),
                           static_cast<std::int32_t>(std::lround(y * 65536))});
        // Only the point kind is kept; the other flag bits would make the builder's comparisons
        // fail.
        tags_.push_back(static_cast<char>(FT_CURVE_TAG(outline.tags[i])));
        // The box covers control points as well, so it can be larger than the drawn curve.
        minX = any ? std::min(minX, x) : x;
        maxX = any ? std::max(maxX, x) : x;
        minY = any ? std::min(minY, y) : y;
        maxY = any ? std::max(maxY, y) : y;
        any = true;
      }
      builder.Contour(points_, tags_);
      start = end + 1;
    }
    if (any) {
      out.blackBoxWidth = static_cast<std::int32_t>(std::ceil(maxX - minX));
      out.blackBoxHeight = static_cast<std::int32_t>(std::ceil(maxY - minY));
    }
    return true;
  }

  bool GetAdvanceWidth(std::uint32_t code, std::int32_t& width) override {
    if (!Find(code)) return false;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(found_->face, glyphIndex_, FT_LOAD_NO_SCALE, &advance) != 0) return false;
    // The unscaled advance is in font units and is measured along the baseline, before any
    // rotation.
    const double scaled = advance * ScaleFor(*found_, font_).sx;
    // Written as a negation so that a NaN is refused as well; what passes fits in 32 bits.
    if (!(std::abs(scaled) < 1e9)) return false;
    width = static_cast<std::int32_t>(std::lround(scaled));
    return true;
  }

  // Speaks of the latest lookup, whether for an outline or an advance, and is false after a failed
  // one.
  bool LastOutlineFromOwnFace() const override { return found_ == &primary_; }

  std::int32_t Descent() const override { return descent_; }
  std::int32_t Escapement() const override { return font_.lfEscapement; }

 private:
  bool WantsBold(const FreeTypeFonts::Face& face) const {
    return WeightOf(font_) >= 600 && face.weight < FC_WEIGHT_DEMIBOLD;
  }
  bool WantsOblique(const FreeTypeFonts::Face& face) const {
    return font_.lfItalic != 0 && face.slant == FC_SLANT_ROMAN;
  }

  // The face and glyph for a code: the primary face, else a face already used for
  // fallback, else a new fallback match.
  bool Find(std::uint32_t code) {
    // Saves a second search when outline and advance are asked for the same code; a failed lookup
    // is tried again.
    if (code == lastCode_ && found_) return true;
    lastCode_ = code;
    found_ = nullptr;
    const char32_t unicode =
        code <= 0xFFFF ? owner_.Codec().CodeToUnicode(static_cast<std::uint16_t>(code)) : 0;
    if (unicode == 0) return false;
    auto tryFace = [&](FreeTypeFonts::Face* face) {
      if (!face || !face->face) return false;
      glyphIndex_ = FT_Get_Char_Index(face->face, unicode);
      // Index 0 is the face's missing-glyph box, so it counts as not found.
      if (glyphIndex_ == 0) return false;
      found_ = face;
      return true;
    };
    if (tryFace(&primary_)) return true;
    for (FreeTypeFonts::Face* face : fallbacks_) {
      if (tryFace(face)) return true;
    }
    FreeTypeFonts::Face* fallback = owner_.FallbackFace(font_, unicode);
    if (!tryFace(fallback)) return false;
    // Cannot add a duplicate: a face already listed would have supplied the glyph in the loop
    // above.
    fallbacks_.push_back(fallback);
    return true;
  }

  FreeTypeFonts& owner_;
  FreeTypeFonts::Face& primary_;
  LogFont font_;
  std::int32_t descent_ = 0;
  double cos_ = 1, sin_ = 0;
  std::vector<FreeTypeFonts::Face*> fallbacks_;
  std::uint32_t lastCode_ = 0xFFFFFFFF;
  FreeTypeFonts::Face* found_ = nullptr;
  FT_UInt glyphIndex_ = 0;
  std::vector<FixedPoint> points_;
  std::vector<char> tags_;
};

}  // namespace

FreeTypeFonts::FreeTypeFonts(const std::string& configFile) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_ = library;
  if (configFile.empty()) {
    config_ = FcInitLoadConfigAndFonts();
  } else {
    // Starts from an empty configuration, so only the fonts the given file leads to are used.
    FcConfig* config = FcConfigCreate();
    if (config &&
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(configFile.c_str()),
                             FcTrue) &&
        FcConfigBuildFonts(config)) {
      config_ = config;
    } else if (config) {
      FcConfigDestroy(config);
    }
  }
}

FreeTypeFonts::~FreeTypeFonts() {
  // These pointers are borrowed from faces_, so they go first.
  primary_.clear();
  faces_.clear();  // faces before the library that owns them
  if (config_) FcConfigDestroy(Config(config_));
  if (library_) FT_Done_FreeType(Library(library_));
}

bool FreeTypeFonts::Resolve(const LogFont& font, char32_t unicode, Match& out) {
  if (!config_) return false;
  FcPattern* pattern = FcPatternCreate();
  const std::string family = codec_.ToUtf8(font.FaceName());
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  // Converts to fontconfig's scale, where 400 becomes 80 and 700 becomes 200.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(WeightOf(font)));
  FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcCharSet* wanted = nullptr;
  if (unicode != 0) {
    wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, unicode);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    if (const char* language = LanguageOf(font.lfCharSet)) {
      FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    }
  }
  // Both substitutions must be done before the sort, which expects a completed pattern.
  FcConfigSubstitute(Config(config_), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(Config(config_), pattern, FcFalse, nullptr, &result);
  bool found = false;
  // The set is sorted closest first, so the first outline font that covers the character wins.
  for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
    FcPattern* candidate = FcFontRenderPrepare(Config(config_), pattern, sorted->fonts[i]);
    if (!candidate) continue;
    FcCharSet* has = nullptr;
    FcBool outline = FcFalse;
    FcChar8* file = nullptr;
    FcPatternGetBool(candidate, FC_OUTLINE, 0, &outline);
    const bool covers =
        unicode == 0 || (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) == FcResultMatch &&
                         FcCharSetHasChar(has, unicode));
    if (outline && covers && FcPatternGetString(candidate, FC_FILE, 0, &file) == FcResultMatch) {
      FcChar8* name = nullptr;
      // The strings belong to the candidate, so they are copied before it is destroyed below.
      out.file = reinterpret_cast<const char*>(file);
      out.index = 0;
      FcPatternGetInteger(candidate, FC_INDEX, 0, &out.index);
      // Set beforehand because a failed lookup leaves the value untouched.
      out.weight = FC_WEIGHT_REGULAR;
      FcPatternGetInteger(candidate, FC_WEIGHT, 0, &out.weight);
      out.slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(candidate, FC_SLANT, 0, &out.slant);
      out.family = FcPatternGetString(candidate, FC_FAMILY, 0, &name) == FcResultMatch
                       ? reinterpret_cast<const char*>(name)
                       : "";
      found = true;
    }
    FcPatternDestroy(candidate);
  }
  if (sorted) FcFontSetDestroy(sorted);
  if (wanted) FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return found;
}

FreeTypeFonts::Face* FreeTypeFonts::OpenFace(const Match& match) {
  auto& slot = faces_[{match.file, match.index}];
  if (slot) return slot->face ? slot.get() : nullptr;
  // The slot is filled before the file is opened, so a failure is remembered and not tried again.
  slot = std::make_unique<Face>();
  FT_Face face = nullptr;
  if (!library_ || FT_New_Face(Library(library_), match.file.c_str(), match.index, &face) != 0) {
    return nullptr;
  }
  if (face->units_per_EM == 0 || !FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  Face& entry = *slot;
  entry.face = face;
  entry.weight = match.weight;
  entry.slant = match.slant;
  entry.family = match.family;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The desktop's cell is the Windows ascent and descent; hhea when a face has none.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    entry.cellUnits = os2->usWinAscent + os2->usWinDescent;
    entry.descentUnits = os2->usWinDescent;
  } else {
    entry.cellUnits = face->ascender - face->descender;
    // The descender is negative below the baseline, unlike the Windows descent: 800 and -200 give
    // a cell of 1000 and a descent of 200.
    entry.descentUnits = -face->descender;
  }
  if (entry.cellUnits <= 0) {
    entry.cellUnits = face->units_per_EM;
    entry.descentUnits = 0;
  }
  if (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0) {
    entry.averageWidthUnits = os2->xAvgCharWidth;
  }
  return &entry;
}

std::unique_ptr<lettering::RasterFont> FreeTypeFonts::CreateFont(const LogFont& font) {
  // Taken as doubles because the absolute value of the lowest 32-bit integer would overflow.
  if (std::abs(static_cast<double>(font.lfHeight)) > MaxPixels ||
      std::abs(static_cast<double>(font.lfWidth)) > MaxPixels) {
    return nullptr;
  }
  const std::string key = FontKey(font);
  auto known = primary_.find(key);
  Face* face = nullptr;
  if (known != primary_.end()) {
    face = known->second;
  } else {
    Match match;
    if (Resolve(font, 0, match)) face = OpenFace(match);
    // A null is stored too, so a request that found nothing is not searched for again.
    primary_[key] = face;
  }
  if (!face) return nullptr;
  return std::make_unique<FreeTypeFont>(*this, *face, font);
}

// Searches afresh on each call and opens no face; empty when nothing matches.
std::string FreeTypeFonts::ResolvedFamily(const LogFont& font) {
  Match match;
  return Resolve(font, 0, match) ? match.family : std::string();
}

FreeTypeFonts::Face* FreeTypeFonts::FallbackFace(const LogFont& font, char32_t unicode) {
  Match match;
  return Resolve(font, unicode, match) ? OpenFace(match) : nullptr;
}

}  // namespace kerf::platform
