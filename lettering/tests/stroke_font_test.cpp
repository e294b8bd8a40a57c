// Stroke-font decoding on small fonts built in the test, damaged files, and the two
// shipped fonts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lettering/stroke_font.h"
#include "model/notifier.h"
#include "testing/test_files.h"

namespace kerf::lettering {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One character to put in a test font: its two code bytes in text order, lead first, and the raw
// pen program that becomes its record.
struct Glyph {
  std::uint8_t lead;
  std::uint8_t trail;
  Bytes code;
};

// Writes little-endian over four bytes that must already exist, since the vector is not grown:
// 0x01020304 at 39 puts 04 03 02 01 into bytes 39 to 42.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// Header, index, descriptor, records: the layout the shipped fonts use.
Bytes BuildFont(const std::string& name, std::uint8_t height, const std::vector<Glyph>& glyphs) {
  // The index starts at byte 43 and takes 8 bytes per glyph, so a font with one glyph has its
  // descriptor at 51.
  Bytes bytes(43 + 8 * glyphs.size(), 0);
  const std::uint32_t descriptorOffset = std::uint32_t(bytes.size());
  // The header's last four bytes, 39 to 42, tell where the descriptor is.
  PutU32(bytes, 39, descriptorOffset);
  bytes.insert(bytes.end(), name.begin(), name.end());
  bytes.push_back(0);
  bytes.push_back(height);
  // Pads the descriptor to 256 bytes, so with one glyph the first record starts at 51 + 256 = 307.
  // A name must leave room for its terminator and the height byte, or this would cut them off.
  bytes.resize(descriptorOffset + 256, 0);
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    const std::size_t entry = 43 + 8 * g;
    // An entry holds the trail byte before the lead byte, then a 16-bit length and a 32-bit file
    // offset, both low byte first.
    bytes[entry] = glyphs[g].trail;
    bytes[entry + 1] = glyphs[g].lead;
    bytes[entry + 2] = std::uint8_t(glyphs[g].code.size());
    bytes[entry + 3] = std::uint8_t(glyphs[g].code.size() >> 8);
    // The size is read before the record is appended, which makes it the offset of the record's
    // first byte.
    PutU32(bytes, entry + 4, std::uint32_t(bytes.size()));
    bytes.insert(bytes.end(), glyphs[g].code.begin(), glyphs[g].code.end());
  }
  return bytes;
}

// Puts fonts built in memory on disk, because CStrokeFont opens them by path, and collects what
// the fonts report in one notifier per test.
class StrokeFontTest : public ::testing::Test {
 protected:
  // The test's name and the running counter give each font in a test its own file, so a later font
  // does not overwrite an earlier one.
  std::string Write(const Bytes& bytes) {
    const auto folder = std::filesystem::path(KERF_TEST_TMP) / "stroke_font";
    std::filesystem::create_directories(folder);
    const auto path =
        folder / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  std::to_string(counter_++) + ".fon");
    kerf::testing::WriteBytes(path, bytes);
    return path.string();
  }

  // Opens a new font for each call, so no pen state leaks from one program to the next. The checks
  // are EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value.
  std::vector<StrokePoint> DecodeOne(const std::string& name, const Bytes& code) {
    CStrokeFont font(notifier_);
    EXPECT_TRUE(font.Open(Write(BuildFont(name, 100, {{0xB0, 0xA1, code}}))));
    EXPECT_TRUE(font.Decode(0xB0, 0xA1));
    return font.Points();
  }

  // Shared by all fonts of one test; loops that count messages per case clear it first.
  RecordingNotifier notifier_;
  int counter_ = 0;
};

constexpr StrokePoint Sep = StrokeSeparator;

// A vector byte has its length in the high four bits and its direction in the low four, counted in
// sixteenths of a turn from +x. So 0xC4 goes 12 units along direction 4, from (10, 20) to (10,
// 32), and 0x48 goes 4 units along direction 8, to (-4, 0). In the last case the lone 3 pairs with
// a zero past the record's end, which moves (1, 2) to (4, 2).
TEST_F(StrokeFontTest, DecodesPenProgramsIntoStrokes) {
  struct Case {
    const char* what;
    std::string fontName;
    Bytes code;
    std::vector<StrokePoint> points;
  };
  const std::vector<Case> cases = {
      {"pen up, move, pen down, vector",
       "TEST",
       {0x02, 0x08, 10, 20, 0x01, 0xC4},
       {Sep, {10, 20}, {10, 32}, Sep}},
      {"starts with pen down: origin is not part of the stroke",
       "TEST",
       {0x01, 0x48},
       {{-4, 0}, Sep}},
      {"0x09 pairs until (0, 0)",
       "TEST",
       {0x02, 0x08, 5, 5, 0x01, 0x09, 3, 0, 0, 3, 0, 0},
       {Sep, {5, 5}, {8, 5}, {8, 8}, Sep}},
      {"all sixteen directions of length 3 (half is 1)",
       "TEST",
       {0x01, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
        0x3E, 0x3F},
       {{3, 0},
        {6, 1},
        {9, 4},
        {10, 7},
        {10, 10},
        {9, 13},
        {6, 16},
        {3, 17},
        {0, 17},
        {-3, 16},
        {-6, 13},
        {-7, 10},
        {-7, 7},
        {-6, 4},
        {-3, 1},
        {0, 0},
        Sep}},
      {"no-action codes and 0x0E's three operands are skipped",
       "TEST",
       {0x02, 0x00, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0A, 0x0B, 0x0C, 0x0D, 0x0F, 0x0E, 0x10, 0x10,
        0x10, 0x10},
       {Sep, {1, 0}, Sep}},
      {"HZDFS skips the first three bytes",
       "HZDFS",
       {0x01, 0x10, 0x10, 0x02, 0x10},
       {Sep, {1, 0}, Sep}},
      {"HZDCFS subshape reference takes one operand",
       "HZDCFS",
       {0, 0, 0, 0x02, 0x07, 0x10, 0x20},
       {Sep, {2, 0}, Sep}},
      {"other fonts: subshape reference is one byte",
       "TEST",
       {0x02, 0x07, 0x10},
       {Sep, {1, 0}, Sep}},
      {"a move cut off by the record end reads zeros", "TEST", {0x02, 0x08, 7}, {Sep, {7, 0}, Sep}},
      {"0x09 without its (0, 0) ends at the record end",
       "TEST",
       {0x02, 0x09, 1, 2, 3},
       {Sep, {1, 2}, Sep, {4, 2}, Sep}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeOne(c.fontName, c.code), c.points) << c.what;
  }
  // Programs that end in the middle of an operation are read to their end without a message,
  // unlike records whose length or offset is wrong.
  EXPECT_TRUE(notifier_.entries.empty());
}

// Many moves in a row take the pen past the 16-bit range; the coordinate must wrap to 33020 -
// 65536 = -32516 rather than stop at the limit.
TEST_F(StrokeFontTest, WrapsAt16Bits) {
  Bytes code{0x02};
  for (int i = 0; i < 260; ++i) {
    code.push_back(0x08);
    code.push_back(127);
    code.push_back(0);
  }
  const auto points = DecodeOne("TEST", code);
  // Keeps the index below from wrapping around on a short result. The last element is the closing
  // separator, so the final position is the one before it.
  ASSERT_GE(points.size(), 2u);
  // 260 * 127 = 33020, beyond 32767.
  EXPECT_EQ(points[points.size() - 2], (StrokePoint{std::int16_t(33020 - 65536), 0}));
}

// Two glyphs decoded by one font object: the pen's up or down state survives from the first to the
// second, but the position does not. The first ends at (1, 1), yet the second's 0x10 leads to (1,
// 0), not (2, 1).
TEST_F(StrokeFontTest, PenStateCarriesOverAndStrokesDropSinglePoints) {
  CStrokeFont font(notifier_);
  ASSERT_TRUE(font.Open(Write(BuildFont(
      "TEST", 100,
      {{0xB0, 0xA1, {0x02, 0x08, 1, 1, 0x01}}, {0xB0, 0xA2, {0x10, 0x14, 0x02, 0x08, 9, 9}}}))));
  EXPECT_EQ(font.Height(), 100);
  EXPECT_EQ(font.Name(), "TEST");
  ASSERT_TRUE(font.Decode(0xB0, 0xA1));
  // The only point, (1, 1), was reached with the pen up and nothing is drawn from it, so no stroke
  // comes out.
  EXPECT_TRUE(font.Strokes().empty());
  // The pen was left down, so the second glyph's first vectors draw from the origin on.
  ASSERT_TRUE(font.Decode(0xB0, 0xA2));
  // Points() keeps the lone (10, 10) between separators; Strokes() leaves it out, since a stroke
  // needs two points.
  EXPECT_EQ(font.Points(), (std::vector<StrokePoint>{{1, 0}, {1, 1}, Sep, {10, 10}, Sep}));
  const auto strokes = font.Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0], (model::CPointArray{{1, 0}, {1, 1}}));
}

TEST_F(StrokeFontTest, MissingCharacterNotifiesEachTime) {
  CStrokeFont font(notifier_);
  ASSERT_TRUE(font.Open(Write(BuildFont("TEST", 100, {{0xB0, 0xA1, {0x02, 0x10}}}))));
  EXPECT_FALSE(font.Decode(0xA1, 0xB0));  // lead and trail swapped
  EXPECT_FALSE(font.Decode(0xB0, 0xA2));
  EXPECT_TRUE(font.Decode(0xB0, 0xA1));
  // Two failed lookups give two messages: a font does not fall silent after its first missing
  // character.
  ASSERT_EQ(notifier_.entries.size(), 2u);
  EXPECT_EQ(notifier_.entries[0].text, "Can not fine text");
  EXPECT_EQ(notifier_.entries[1].text, "Can not fine text");
}

// A font that never opened refuses to decode without a second message, so the user hears of one
// missing file once, however long the text.
TEST_F(StrokeFontTest, MissingFileNotifiesOnceAndDecodesNothing) {
  CStrokeFont font(notifier_);
  const std::string path = std::string(KERF_TEST_TMP) + "/no-such-font.fon";
  EXPECT_FALSE(font.Open(path));
  EXPECT_FALSE(font.IsOpen());
  EXPECT_FALSE(font.Decode(0xB0, 0xA1));
  ASSERT_EQ(notifier_.entries.size(), 1u);
  EXPECT_EQ(notifier_.entries[0].text, "Faild to open file " + path);
}

TEST_F(StrokeFontTest, DamagedFontsAreRefused) {
  const Bytes good = BuildFont("TEST", 100, {{0xB0, 0xA1, {0x02, 0x10}}});
  Bytes descriptorOutside = good;
  // Tests the range check for overflow: 0xFFFFFFF0 + 256 in 32 bits wraps to 0xF0, which would lie
  // inside this 309-byte file.
  PutU32(descriptorOutside, 39, 0xFFFFFFF0u);
  Bytes heightZero = BuildFont("TEST", 0, {{0xB0, 0xA1, {0x02, 0x10}}});
  // The descriptor at 43 lies inside the file, but the 17 bytes from there to the end are all 'A',
  // so a search for the name's zero must stop at the file's end.
  Bytes unterminatedName(60, 'A');
  PutU32(unterminatedName, 39, 43);
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"header only", Bytes(41, 0)},
      {"descriptor outside the file", descriptorOutside},
      {"height 0", heightZero},
      {"name without terminator", unterminatedName},
  };
  for (const auto& [what, bytes] : cases) {
    // Cleared per case, so the count of one below covers both the refused Open and the Decode
    // after it.
    notifier_.entries.clear();
    CStrokeFont font(notifier_);
    const std::string path = Write(bytes);
    EXPECT_FALSE(font.Open(path)) << what;
    EXPECT_FALSE(font.Decode(0xB0, 0xA1)) << what;
    ASSERT_EQ(notifier_.entries.size(), 1u) << what;
    EXPECT_EQ(notifier_.entries[0].text, "Damaged stroke font file " + path) << what;
  }
}

// Here only the index entry or its record is damaged. Open must succeed, and the damage shows when
// the character is decoded, so a font with one bad glyph can still be opened.
TEST_F(StrokeFontTest, DamagedGlyphRecordsAreRefused) {
  const Bytes good = BuildFont("TEST", 100, {{0xB0, 0xA1, {0x02, 0x10, 0x10}}});
  const std::size_t lengthAt = 43 + 2;
  const std::size_t offsetAt = 43 + 4;
  Bytes negativeLength = good;
  // 0xFFFE is -2 when read as a signed 16-bit length.
  negativeLength[lengthAt] = 0xFE;
  negativeLength[lengthAt + 1] = 0xFF;
  Bytes offsetOutside = good;
  PutU32(offsetOutside, offsetAt, 0xFFFFFFFFu);
  // The entry still claims 3 bytes from 307, so the record would end at 310, one past the 309
  // bytes left.
  Bytes truncated(good.begin(), good.end() - 1);
  for (const auto& [what, bytes] :
       std::vector<std::pair<const char*, Bytes>>{{"negative length", negativeLength},
                                                  {"offset outside the file", offsetOutside},
                                                  {"record runs past the end", truncated}}) {
    notifier_.entries.clear();
    CStrokeFont font(notifier_);
    const std::string path = Write(bytes);
    ASSERT_TRUE(font.Open(path)) << what;
    EXPECT_FALSE(font.Decode(0xB0, 0xA1)) << what;
    // A refused record must leave no points behind that a caller could draw.
    EXPECT_TRUE(font.Points().empty()) << what;
    ASSERT_EQ(notifier_.entries.size(), 1u) << what;
    EXPECT_EQ(notifier_.entries[0].text, "Damaged glyph in stroke font file " + path) << what;
  }
}

// The index ends at the first glyph record, so record bytes that happen to look like an
// index entry are never taken for one.
TEST_F(StrokeFontTest, IndexSearchStopsAtFirstRecord) {
  // Read as an index entry, these eight bytes would be character B0 A2 with length 2. The record
  // starts at 307 = 43 + 33 * 8, on an entry boundary, so a search that ran on would find it.
  Bytes bytes = BuildFont("TEST", 100, {{0xB0, 0xA1, {0xA2, 0xB0, 2, 0, 0, 0, 0, 0}}});
  // Move the descriptor to the end, so that only the record can end the index.
  const std::size_t oldDescriptor = 43 + 8;
  PutU32(bytes, 39, std::uint32_t(bytes.size()));
  bytes.insert(bytes.end(), bytes.begin() + oldDescriptor, bytes.begin() + oldDescriptor + 256);
  std::fill(bytes.begin() + oldDescriptor, bytes.begin() + oldDescriptor + 256, 0);
  CStrokeFont font(notifier_);
  ASSERT_TRUE(font.Open(Write(bytes)));
  EXPECT_FALSE(font.Decode(0xB0, 0xA2));
  EXPECT_TRUE(font.Decode(0xB0, 0xA1));
}

// Has no expectations on the results: it passes when 200 rounds of random files, and every trail
// byte under four lead bytes, run through without a crash.
TEST_F(StrokeFontTest, GarbageNeverCrashes) {
  // A fixed seed gives the same files on each run, so a failure can be repeated.
  std::uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    // Takes the top byte, because the low bits of such a generator repeat after a short period.
    return std::uint8_t(state >> 24);
  };
  SilentNotifier silent;
  for (int round = 0; round < 200; ++round) {
    // Sizes run from 50 to 255 * 8 + 50 = 2090 bytes, so bytes 39 to 42 exist for the descriptor
    // offset written below.
    Bytes bytes(std::size_t(next()) * 8 + 50);
    for (auto& b : bytes) b = next();
    // Keep the descriptor inside the file now and then so the index is searched too.
    if (round % 2 == 0) PutU32(bytes, 39, std::uint32_t(43 + next() % 16));
    CStrokeFont font(silent);
    if (!font.Open(Write(bytes))) continue;
    for (int lead = 0xB0; lead < 0xB4; ++lead) {
      for (int trail = 0; trail < 256; ++trail) {
        if (font.Decode(std::uint8_t(lead), std::uint8_t(trail))) font.Strokes();
      }
    }
  }
}

// The shipped fonts: every stroke of a few characters stays inside the glyph cell.
TEST(ShippedStrokeFonts, DecodeToStrokesInsideTheCell) {
  for (const std::string_view file : {KaiFontFile, FangSongFontFile}) {
    RecordingNotifier notifier;
    CStrokeFont font(notifier);
    // The font file constants must begin with a path separator, as none is added here.
    const std::string path = std::string(KERF_SOURCE_DIR) + "/resources" + std::string(file);
    ASSERT_TRUE(font.Open(path)) << file;
    EXPECT_EQ(font.Height(), 127);
    // 中 (D6D0), 永 (D3C0), Ａ (A3C1), ● (A1F1)
    for (const auto& [lead, trail] :
         {std::pair{0xD6, 0xD0}, {0xD3, 0xC0}, {0xA3, 0xC1}, {0xA1, 0xF1}}) {
      ASSERT_TRUE(font.Decode(std::uint8_t(lead), std::uint8_t(trail))) << file;
      const auto strokes = font.Strokes();
      EXPECT_GE(strokes.size(), 1u) << file << " " << lead << " " << trail;
      for (const auto& stroke : strokes) {
        for (const model::FPoint p : stroke) {
          EXPECT_GE(p.x, 0) << file;
          EXPECT_LE(p.x, 127) << file;
          EXPECT_GE(p.y, 0) << file;
          EXPECT_LE(p.y, 127) << file;
        }
      }
    }
    // The font holds the points of its last decoded character, which is ● after the loop, so 中 is
    // decoded again.
    ASSERT_TRUE(font.Decode(0xD6, 0xD0));
    // 中: a box and a vertical through it, however the strokes were split.
    EXPECT_GE(font.Strokes().size(), 3u) << file;
    // None of the characters above may be missing or damaged in either font.
    EXPECT_TRUE(notifier.entries.empty()) << file;
  }
}

}  // namespace
}  // namespace kerf::lettering
