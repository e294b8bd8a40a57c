// The FreeType rasteriser against installed fonts: how desktop face names resolve, the
// cell-height rule, turned glyphs, fallback for missing characters, and damaged files.
#include "platform/freetype_fonts.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lettering/outline_extractor.h"
#include "lettering/text_ele.h"

namespace kerf::platform {
namespace {

using lettering::COutlineExtractor;
using lettering::GlyphOutline;
using lettering::LogFont;

LogFont Font(std::string_view face, int height = 1024, int escapement = 0) {
  LogFont font = lettering::DefaultTextFont();
  font.SetFaceName(face);
  font.lfHeight = height;
  font.lfEscapement = escapement;
  return font;
}

struct Extent {
  int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
};

Extent ExtentOf(const GlyphOutline& glyph) {
  Extent e;
  for (const auto& c : glyph.commands) {
    e.minX = std::min(e.minX, c.x);
    e.maxX = std::max(e.maxX, c.x);
    e.minY = std::min(e.minY, c.y);
    e.maxY = std::max(e.maxY, c.y);
  }
  return e;
}

// What the desktop's cell rule gives for a face file, read straight from its tables:
// the em size, the descent and the capital H's height, all in pixels for a 1024 cell.
struct CellExpectation {
  double capital = 0;
  double descent = 0;
};

CellExpectation ExpectedCell(const std::string& file) {
  FT_Library library;
  FT_Face face;
  CellExpectation out;
  if (FT_Init_FreeType(&library) != 0) return out;
  if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double upem = face->units_per_EM;
    const double ppem = std::round(1024.0 * upem / (os2->usWinAscent + os2->usWinDescent));
    FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE);
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    out.capital = (box.yMax - box.yMin) * ppem / upem;
    out.descent = os2->usWinDescent * ppem / upem;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return out;
}

class FreeTypeFontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts_ = std::make_unique<FreeTypeFonts>(); }
  static void TearDownTestSuite() { fonts_.reset(); }
  static std::unique_ptr<FreeTypeFonts> fonts_;
};

std::unique_ptr<FreeTypeFonts> FreeTypeFontsTest::fonts_;

TEST_F(FreeTypeFontsTest, DesktopFaceNamesResolveToTheClosestInstalledFace) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"MS Sans Serif", "DejaVu Sans"},
      {"dejavu serif", "DejaVu Serif"},
      {"AR PL KaitiM GB", "AR PL KaitiM GB"},
  };
  for (const auto& [asked, got] : cases) EXPECT_EQ(fonts_->ResolvedFamily(Font(asked)), got);
}

TEST_F(FreeTypeFontsTest, CapitalHeightAndDescentFollowTheCellHeightRule) {
  const std::pair<std::string_view, std::string> faces[] = {
      {"MS Sans Serif", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
      {"DejaVu Serif", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
  };
  for (const auto& [face, file] : faces) {
    SCOPED_TRACE(face);
    const CellExpectation expected = ExpectedCell(file);
    ASSERT_GT(expected.capital, 500);
    COutlineExtractor extractor(*fonts_);
    ASSERT_TRUE(extractor.Open(Font(face), 3, 1.0f));
    const GlyphOutline* glyph = extractor.GetGlyph('H');
    ASSERT_NE(glyph, nullptr);
    const Extent e = ExtentOf(*glyph);
    EXPECT_NEAR(e.maxY - e.minY, expected.capital, 2.0);
    // y grows downward: the baseline lies the descent above the origin.
    EXPECT_NEAR(e.maxY, -expected.descent, 1.5);
    EXPECT_GT(glyph->advance, 0);

    // The same through a text: the capital's height relative to the text height.
    lettering::TextServices services{fonts_.get(), nullptr, {}};
    lettering::CTextEle text(&services);
    text.text = "H";
    text.height = 10;
    text.font.SetFaceName(face);
    float low = 1e9f, high = -1e9f;
    for (const auto& contour : text.Layout()) {
      for (auto p : contour) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
      }
    }
    EXPECT_NEAR((high - low) / 10.0, expected.capital / 1024.0, 0.003);
    EXPECT_NEAR(low / 10.0, expected.descent / 1024.0, 0.003);
  }
}

TEST_F(FreeTypeFontsTest, SpaceHasNoContoursButAnAdvance) {
  COutlineExtractor extractor(*fonts_);
  ASSERT_TRUE(extractor.Open(Font("MS Sans Serif"), 3, 1.0f));
  const GlyphOutline* glyph = extractor.GetGlyph(' ');
  ASSERT_NE(glyph, nullptr);
  EXPECT_TRUE(glyph->commands.empty());
  EXPECT_GT(glyph->advance, 100);
}

TEST_F(FreeTypeFontsTest, EscapementTurnsTheGlyphCounterClockwise) {
  COutlineExtractor upright(*fonts_), turned(*fonts_);
  ASSERT_TRUE(upright.Open(Font("MS Sans Serif"), 3, 1.0f));
  ASSERT_TRUE(turned.Open(Font("MS Sans Serif", 1024, 900), 3, 1.0f));
  const Extent a = ExtentOf(*upright.GetGlyph('L'));
  const Extent b = ExtentOf(*turned.GetGlyph('L'));
  EXPECT_NEAR(b.maxX - b.minX, a.maxY - a.minY, 2);
  EXPECT_NEAR(b.maxY - b.minY, a.maxX - a.minX, 2);
  // Turned a quarter left, the upright stem now runs along x, above the foot (y down).
  EXPECT_LT(b.minY, 0);
}

// Italic and bold come from the face when one is installed, else they are made from
// the regular outlines; either way the glyph slants right or grows wider.
TEST_F(FreeTypeFontsTest, ItalicSlantsAndBoldWidensWithOrWithoutSuchAFace) {
  for (std::string_view face : {"MS Sans Serif", "AR PL KaitiM GB"}) {
    SCOPED_TRACE(face);
    auto stem = [&](LogFont font) {
      COutlineExtractor extractor(*fonts_);
      EXPECT_TRUE(extractor.Open(font, 3, 1.0f));
      const GlyphOutline* glyph = extractor.GetGlyph('I');
      EXPECT_NE(glyph, nullptr);
      return glyph ? ExtentOf(*glyph) : Extent{};
    };
    LogFont italic = Font(face);
    italic.lfItalic = 1;
    LogFont bold = Font(face);
    bold.lfWeight = 700;
    const Extent upright = stem(Font(face));
    const Extent slanted = stem(italic);
    const Extent heavy = stem(bold);
    EXPECT_GT((slanted.maxX - slanted.minX) - (upright.maxX - upright.minX), 60);
    EXPECT_GT((heavy.maxX - heavy.minX) - (upright.maxX - upright.minX), 30);
  }
}

TEST_F(FreeTypeFontsTest, MissingCharactersFallBackOrEndTheExtractor) {
  COutlineExtractor extractor(*fonts_);
  ASSERT_TRUE(extractor.Open(Font("MS Sans Serif"), 3, 1.0f));
  const GlyphOutline* hanzi = extractor.GetGlyph(0xD6D0);  // GB2312 "middle"
  ASSERT_NE(hanzi, nullptr);
  EXPECT_GT(hanzi->commands.size(), 10u);
  EXPECT_EQ(extractor.GetGlyph(0xAAA1), nullptr);  // a row GB2312 leaves empty
  EXPECT_FALSE(extractor.IsOpen());
  EXPECT_EQ(extractor.GetGlyph('A'), nullptr);
}

// Damaged copies of a real font in a private font set: nothing may crash, read out of
// bounds or hang, whatever the rasteriser makes of them.
TEST(FreeTypeFontsDamaged, DamagedFontFilesNeverCrash) {
  const auto root = std::filesystem::path(KERF_TEST_TMP) / "damaged_fonts";
  std::filesystem::remove_all(root);
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::vector<char> good((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(good.size(), 100000u);

  std::vector<std::vector<char>> variants;
  variants.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 3));
  for (std::size_t stride : {97u, 4099u}) {
    std::vector<char> scrambled = good;
    for (std::size_t i = 2000; i < scrambled.size(); i += stride) scrambled[i] ^= 0x5A;
    variants.push_back(std::move(scrambled));
  }
  variants.emplace_back(good.begin(), good.begin() + 12);  // a header and nothing else

  for (std::size_t v = 0; v < variants.size(); ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const auto dir = root / std::to_string(v);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Broken.ttf", std::ios::binary)
        .write(variants[v].data(), static_cast<std::streamsize>(variants[v].size()));
    const auto config = dir / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?><fontconfig><dir>" << dir.string()
                          << "</dir><cachedir>" << (dir / "cache").string()
                          << "</cachedir></fontconfig>";
    FreeTypeFonts fonts(config.string());
    COutlineExtractor extractor(fonts);
    for (std::uint32_t code = 32; code < 0x180; ++code) {
      if (!extractor.IsOpen() && !extractor.Open(Font("DejaVu Sans"), 3, 1.0f)) break;
      extractor.GetGlyph(code < 0x100 ? code : 0xB000 + code);
    }
  }
}

}  // namespace
}  // namespace kerf::platform
