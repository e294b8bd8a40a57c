// The text element over real fonts: its record, box, hit test, both layouts and its
// drawing. Fonts come from the private fontconfig set the test is run with.
#include "lettering/text_ele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "lettering/glyph_cache.h"
#include "lettering/stroke_font.h"
#include "model/archive.h"
#include "model/block_ele.h"
#include "model/draw_context.h"
#include "platform/freetype_fonts.h"
#include "testing/test_files.h"

namespace kerf::lettering {
namespace {

using model::CPointArray;
using model::FPoint;

// Runs CTextEle over real fonts and checks what it yields: boxes, hit tests, contours, archive
// bytes and drawing calls. MakeText builds an element tied to the fixture's services, through
// which Layout reaches the fonts, the stroke-font folder, the notifier and, when one is set, the
// glyph cache. Outline faces give closed contours and stroke faces open lines, so tests tell them
// apart by their end points. Text and face names are byte strings in which a hanzi takes two
// bytes. The last test uses CGlyphCache by itself.
constexpr std::string_view FangSong = "\xB7\xC2\xCB\xCE_GB2312";
constexpr std::string_view Ah = "\xB0\xA1";  // the first GB2312 hanzi

// Lets an ArchiveReader build text elements by class name or type code and answers null for
// others. The elements get no services, so reading a record does not depend on fonts.
class TextFactory : public model::ElementFactory {
 public:
  std::unique_ptr<model::CElement> CreateByName(std::string_view name) const override {
    return name == "CTextEle" ? std::make_unique<CTextEle>() : nullptr;
  }
  std::unique_ptr<model::CElement> CreateByType(int code) const override {
    return code == model::TypeText ? std::make_unique<CTextEle>() : nullptr;
  }
};

// Stands in for a screen and keeps the drawing calls for inspection. Scales are fixed at ten
// pixels per centimetre and 1000 logical units per pixel, so results do not depend on a device.
class RecordingContext : public model::CDrawContext {
 public:
  void SetPen(const model::Pen& pen) override { pen_ = pen; }
  model::Pen GetPen() const override { return pen_; }
  void Polyline(std::span<const model::LPoint> points) override {
    // The pen is stored with the line, because a later SetPen would otherwise hide what it was
    // drawn with. The points are copied, as the span belongs to the caller.
    polylines.push_back({pen_, {points.begin(), points.end()}});
  }
  void FilledRect(model::LPoint, model::LPoint, const model::Pen&, std::uint32_t) override {
    ++filledRects;
  }
  void FillPolygons(std::span<const std::span<const model::LPoint>> polygons,
                    std::uint32_t color) override {
    fills.push_back({polygons.size(), color});
  }
  double WorldToPixels(double centimetres) const override { return centimetres * 10; }
  double PixelsToLogical(double pixels) const override { return pixels * 1000; }
  model::DeviceRect WorldToDevice(const model::FRect&) const override { return {}; }

  struct Stroke {
    model::Pen pen;
    std::vector<model::LPoint> points;
  };
  std::vector<Stroke> polylines;
  std::vector<std::pair<std::size_t, std::uint32_t>> fills;
  int filledRects = 0;

 private:
  model::Pen pen_;
};

// A stroke font whose every listed character is one vertical stroke from (0, 0) to
// (0, 100), 100 units high.
void WriteStrokeFont(const std::filesystem::path& file,
                     std::initializer_list<std::uint16_t> codes) {
  const std::vector<std::uint8_t> glyph = {0x02, 0x08, 0, 0, 0x01, 0x08, 0, 100};
  // The index starts after 39 zero bytes and the 4-byte descriptor offset, at 43, and takes 8
  // bytes per character. With one character it ends at 51, where the 8 glyph bytes start, and the
  // descriptor follows at 59.
  const std::uint32_t indexEnd = 43 + 8 * static_cast<std::uint32_t>(codes.size());
  const std::uint32_t descriptor = indexEnd + static_cast<std::uint32_t>(glyph.size());
  std::vector<std::uint8_t> bytes(39, 0);
  // Writes the low byte first, whatever the byte order of the machine.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(descriptor);
  for (std::uint16_t code : codes) {
    bytes.push_back(static_cast<std::uint8_t>(code & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(code >> 8));
    bytes.push_back(static_cast<std::uint8_t>(glyph.size()));
    bytes.push_back(0);
    // All entries point at the same glyph, which is why every listed character has the same shape.
    u32(indexEnd);
  }
  bytes.insert(bytes.end(), glyph.begin(), glyph.end());
  for (char c : std::string_view("TEST")) bytes.push_back(static_cast<std::uint8_t>(c));
  bytes.insert(bytes.end(), {0, 100, 0, 0});
  bytes.resize(bytes.size() + 256, 0);
  std::filesystem::create_directories(file.parent_path());
  kerf::testing::WriteBytes(file, bytes);
}

class TextEleTest : public ::testing::Test {
 protected:
  // One font object serves the whole suite, so the fonts are set up once and not for each test.
  static void SetUpTestSuite() { fonts_ = std::make_unique<platform::FreeTypeFonts>(); }
  static void TearDownTestSuite() { fonts_.reset(); }

  // The glyph cache is left unset here, so layouts ask the fonts directly until a test sets one.
  void SetUp() override {
    services_.fonts = fonts_.get();
    services_.notifier = &notifier_;
  }

  // The element keeps a pointer to services_, so it must not outlive the fixture. Width is left at
  // its default; with keepRatio on it follows the height.
  std::unique_ptr<CTextEle> MakeText(std::string_view text, float height = 1.0f,
                                     FPoint anchor = {}) {
    auto element = std::make_unique<CTextEle>(&services_);
    element->text = text;
    element->height = height;
    element->points = {anchor};
    return element;
  }

  static std::unique_ptr<platform::FreeTypeFonts> fonts_;
  RecordingNotifier notifier_;
  TextServices services_;
};

std::unique_ptr<platform::FreeTypeFonts> TextEleTest::fonts_;

TEST_F(TextEleTest, NewAndClearedTextsHaveTheDocumentedDefaults) {
  CTextEle element;
  element.text = "x";
  element.angle = 5;
  element.Clear();
  EXPECT_EQ(element.type, model::TypeText);
  EXPECT_EQ(element.keepRatio, 1);
  EXPECT_EQ(element.height, 1.0f);
  EXPECT_EQ(element.charWidth, 1.0f);
  EXPECT_EQ(element.angle, 0.0f);
  EXPECT_EQ(element.baseAngle, 0.0f);
  EXPECT_TRUE(element.text.empty());
  // Clear leaves a blank font record, whereas a newly made text starts with the default text font.
  EXPECT_EQ(element.font, LogFont{});
  EXPECT_EQ(CTextEle().font, DefaultTextFont());
}

TEST_F(TextEleTest, EditingTurnsMirrorsAndScalesTheTextNotItsNodes) {
  auto element = MakeText("A", 1.0f, {2, 3});
  element->Rotate({2, 3}, 30);
  EXPECT_FLOAT_EQ(element->angle, 30);
  EXPECT_EQ(element->Anchor(), (FPoint{2, 3}));
  // The mirror line is y = 10, so the anchor goes from 3 to 2 * 10 - 3 = 17 and the angle from 30
  // to -30.
  element->Mirror(0, 10, 1, 10);
  EXPECT_FLOAT_EQ(element->angle, -30);
  EXPECT_FLOAT_EQ(element->Anchor().y, 17);
  element->keepRatio = 0;  // else the box would set the width to the height again
  element->charWidth = 0.5f;
  element->Scale(2);
  EXPECT_FLOAT_EQ(element->height, 2);
  EXPECT_FLOAT_EQ(element->charWidth, 1);
  // Scaling by 2 about the origin takes the anchor from (2, 17) to (4, 34), as well as doubling
  // height and width.
  EXPECT_EQ(element->Anchor(), (FPoint{4, 34}));

  const auto box = element->TextBox();
  // Moving a node reports success but leaves the box alone, since its corners follow from anchor,
  // angle, size and text.
  EXPECT_TRUE(element->MoveNode(2, 100, 100));
  EXPECT_EQ(element->TextBox(), box);

  element->keepRatio = 1;
  element->charWidth = 5;
  model::CNodeArray nodes;
  // Asking for the nodes works out the box, and with keepRatio on that first sets the width 5 back
  // to the height. The four nodes match the four corners.
  EXPECT_EQ(element->GetNodes(nodes), 4);
  EXPECT_EQ(element->charWidth, element->height);
  EXPECT_EQ(nodes[0].kind, model::NodeText);
}

TEST_F(TextEleTest, TextBoxRunsAlongTheBaselineDirection) {
  auto element = MakeText("AB", 2.0f, {1, 1});
  // At 90 degrees the baseline runs up from (1, 1) and the height of 2 points to the left. The
  // corners go from the anchor to the baseline's end, across to x = 1 - 2 = -1, and back down.
  element->angle = 90;
  const double length = element->TextLength();
  ASSERT_GT(length, 1.0);
  const auto box = element->TextBox();
  auto near = [](FPoint a, FPoint b) {
    return std::abs(a.x - b.x) < 1e-4 && std::abs(a.y - b.y) < 1e-4;
  };
  EXPECT_TRUE(near(box[0], {1, 1}));
  EXPECT_TRUE(near(box[1], {1, static_cast<float>(1 + length)}));
  EXPECT_TRUE(near(box[2], {-1, static_cast<float>(1 + length)}));
  EXPECT_TRUE(near(box[3], {-1, 1}));

  element->RecalcBounds();
  EXPECT_NEAR(element->bounds.minX, -1, 1e-4);
  EXPECT_NEAR(element->bounds.maxY, 1 + length, 1e-4);

  auto empty = MakeText("", 2.0f, {1, 1});
  const auto flat = empty->TextBox();
  // With no text the length is zero: both ends of each long side meet, and the box is a line as
  // long as the height.
  EXPECT_EQ(flat[1], flat[0]);
  EXPECT_EQ(flat[2], flat[3]);
}

TEST_F(TextEleTest, HitTestUsesTheTextBox) {
  auto element = MakeText("Hello", 1.0f, {0, 0});
  const double length = element->TextLength();
  EXPECT_TRUE(element->HitTest({static_cast<float>(length / 2), 0.5f}, 0.05f));
  // The point lies 0.04 left of the box, within the tolerance of 0.05.
  EXPECT_TRUE(element->HitTest({-0.04f, 0.5f}, 0.05f));  // the tolerance square reaches in
  EXPECT_FALSE(element->HitTest({static_cast<float>(length + 1), 0.5f}, 0.05f));
  EXPECT_FALSE(element->HitTest({1, 3}, 0.05f));

  // An empty text's box is a line: hit along it, not everywhere.
  auto empty = MakeText("", 1.0f, {0, 0});
  // The box is the line from (0, 0) to (0, 1), so 0.01 beside it is a hit.
  EXPECT_TRUE(empty->HitTest({0.01f, 0.5f}, 0.05f));
  EXPECT_FALSE(empty->HitTest({5, 5}, 0.05f));
}

TEST_F(TextEleTest, OutlineLayoutGivesClosedContoursAndStopsAtAnUnknownCharacter) {
  auto element = MakeText("A", 1.0f, {3, 4});
  const auto one = element->Layout();
  ASSERT_FALSE(one.empty());
  for (const CPointArray& contour : one) {
    ASSERT_GE(contour.size(), 3u);
    // The first point is repeated at the end, which is how callers recognise a closed contour.
    EXPECT_EQ(contour.front(), contour.back());
  }
  // Layout itself writes these values into the element's font: 1024 is a fixed design height, not
  // the 1 cm of the text.
  EXPECT_EQ(element->font.lfHeight, 1024);  // the layout's record is kept for the archive
  EXPECT_EQ(element->font.lfWidth, 512);
  EXPECT_EQ(element->font.lfClipPrecision, 0x10);

  // "\xAA\xA1" is no GB2312 character: the rest of the text is not laid out.
  for (std::string_view text : {"A\xAA\xA1"
                                "B",
                                "A\xAA", "A\x01", "A\xFF\xFF"}) {
    // After the A come an unassigned pair and a B, a lead byte with no second byte, a control
    // character, and a pair outside the set. All must give the contours of "A" alone. The B is a
    // separate literal because it would otherwise be read as part of the hex escape.
    element->text = text;
    EXPECT_EQ(element->Layout(), one) << "text of " << text.size() << " bytes";
  }
  element->text = " ";
  EXPECT_TRUE(element->Layout().empty());
  // A space draws nothing but still moves the text on, so an empty layout does not mean zero
  // length.
  EXPECT_GT(element->TextLength(), 0.1);
}

// The number of points shows how finely curves were split, because straight sides add the same
// number at any size.
std::size_t PointCount(const std::vector<CPointArray>& contours) {
  std::size_t count = 0;
  for (const CPointArray& contour : contours) count += contour.size();
  return count;
}

// Measures the longest chord, in centimetres. Starting at the second point means empty and
// one-point contours add nothing.
double LongestSide(const std::vector<CPointArray>& contours) {
  double longest = 0.0;
  for (const CPointArray& contour : contours) {
    for (std::size_t i = 1; i < contour.size(); ++i) {
      longest = std::max(longest, std::hypot(static_cast<double>(contour[i].x) - contour[i - 1].x,
                                             static_cast<double>(contour[i].y) - contour[i - 1].y));
    }
  }
  return longest;
}

// Large lettering is flattened finely enough for its size; lettering up to about 1 cm
// keeps the three steps per curve it always had, so its jobs stay as they were.
TEST_F(TextEleTest, CurvesAreFlattenedForTheLetteringsRealSize) {
  const std::string_view text = "OSBe&";
  // At 0.1 cm and 1 cm the point counts must be equal; at 1.5 cm the finer splitting has to have
  // begun.
  const std::size_t small = PointCount(MakeText(text, 0.1f)->Layout());
  EXPECT_EQ(PointCount(MakeText(text, 1.0f)->Layout()), small);
  EXPECT_GT(PointCount(MakeText(text, 1.5f)->Layout()), small);

  // A 16 cm "O" was a polygon of 17 sides with chords of 24 mm.
  auto large = MakeText("O", 16.0f);
  const std::vector<CPointArray> contours = large->Layout();
  EXPECT_GT(PointCount(contours), 3 * PointCount(MakeText("O", 1.0f)->Layout()));
  // No side may reach 6 mm, a quarter of the 24 mm chords described above.
  EXPECT_LT(LongestSide(contours), 0.6);
  EXPECT_EQ(large->font.lfHeight, 1024) << "the stored font record is the same";
}

// Checks no results: it passes if every call returns. The values reach float limits in turn, with
// a height that is not a number or is huge, a zero or tiny width, and a huge or infinite angle.
TEST_F(TextEleTest, DamagedFieldsLayOutWithoutOverflow) {
  struct Case {
    float height, charWidth, angle;
    std::int16_t keepRatio;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case c : {Case{nan, 1, 0, 1}, Case{1e30f, 1, 0, 0}, Case{1, 0, 0, 0},
                       Case{1, 1e-30f, 0, 0}, Case{1, 1, 1e30f, 1}, Case{0, 1, inf, 0}}) {
    // One outline face and one stroke face, so that both ways of laying out meet the damaged
    // values.
    for (std::string_view face : {std::string_view("MS Sans Serif"), FangSong}) {
      auto element = MakeText(std::string("Ab") + std::string(Ah), c.height);
      element->charWidth = c.charWidth;
      element->angle = c.angle;
      element->keepRatio = c.keepRatio;
      element->font.SetFaceName(face);
      element->Layout();
      element->RecalcBounds();
      element->HitTest({0, 0}, 0.1f);
      RecordingContext context;
      element->Draw(context);
    }
  }
}

TEST_F(TextEleTest, StrokeFaceAdvancesHalfForOneByteAndSlantsItalics) {
  const auto folder = std::filesystem::path(KERF_TEST_TMP) / "text_ele_stroke";
  // The font holds this one hanzi and no Latin letters, so the 'A' has to come from elsewhere.
  WriteStrokeFont(folder / "Fonts" / "hzsfs.fon", {0xB0A1});
  services_.dataFolder = folder.string();

  auto element = MakeText(std::string("A") + std::string(Ah) + std::string(Ah), 2.0f);
  element->font.SetFaceName(FangSong);
  std::vector<CPointArray> strokes = element->Layout();
  // The 'A' comes from outline glyphs (closed contours); the hanzi are open strokes.
  std::erase_if(strokes, [](const CPointArray& p) { return p.front() == p.back(); });
  ASSERT_EQ(strokes.size(), 2u);
  // The height is 2 and the width follows it, so the one-byte 'A' advances 1 and the first hanzi
  // stands at x = 1. That hanzi advances 2, which puts the second at 3. The 100 units of the
  // stroke become 2 cm.
  EXPECT_EQ(strokes[0], (CPointArray{{1, 0}, {1, 2}}));  // after half a width
  EXPECT_EQ(strokes[1], (CPointArray{{3, 0}, {3, 2}}));  // after one more width

  element->text = Ah;
  element->font.lfItalic = 1;
  const auto slanted = element->Layout();
  ASSERT_EQ(slanted.size(), 1u);
  // The top of the stroke is at y = 2, so it moves right by 0.3 * 2 = 0.6, while its foot stays at
  // 0.
  EXPECT_FLOAT_EQ(slanted[0][1].x, 0.6f);  // 0.3 of the height of the point
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(TextEleTest, MissingStrokeFontIsReportedOncePerLayout) {
  services_.dataFolder = (std::filesystem::path(KERF_TEST_TMP) / "no_such_folder").string();
  auto element = MakeText(std::string(Ah) + std::string(Ah) + std::string(Ah));
  element->font.SetFaceName("\xBF\xAC\xCC\xE5_gb2312");  // face names ignore case
  // Three hanzi need the missing file, yet one message is expected; without its font the text
  // yields nothing to cut.
  EXPECT_TRUE(element->CutPolylines().empty());
  ASSERT_EQ(notifier_.entries.size(), 1u);
  EXPECT_EQ(notifier_.entries[0].text,
            "Faild to open file " + services_.dataFolder + std::string(KaiFontFile));
}

TEST_F(TextEleTest, ArchiveRecordRoundTripsByteForByte) {
  auto element = MakeText("Sign \xB0\xA1", 2.5f, {1.5f, -2});
  element->keepRatio = 0;
  element->charWidth = 1.25f;
  element->angle = 12.5f;
  element->baseAngle = 3;
  element->font.lfItalic = 1;
  element->RecalcBounds();

  model::ArchiveWriter writer;
  writer.WriteObject(element.get());
  const std::vector<std::uint8_t> bytes = writer.Bytes();
  const auto fontBytes = element->font.ToBytes();
  ASSERT_GT(bytes.size(), 60u + 8u);
  // The font record is the last 60 bytes of the object, so its place can be counted from the end.
  EXPECT_TRUE(std::equal(fontBytes.begin(), fontBytes.end(), bytes.end() - 60));
  // The length byte counts bytes, not characters: five for "Sign " and two for the hanzi make 7.
  // With the length byte that is 8, hence 60 + 8 = 68 from the end.
  const std::vector<std::uint8_t> textBytes = {7, 'S', 'i', 'g', 'n', ' ', 0xB0, 0xA1};
  EXPECT_TRUE(std::equal(textBytes.begin(), textBytes.end(), bytes.end() - 68));

  TextFactory factory;
  model::ArchiveReader reader(bytes, factory);
  auto loaded = reader.ReadObject();
  auto* text = dynamic_cast<CTextEle*>(loaded.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, element->text);
  EXPECT_EQ(text->font, element->font);
  EXPECT_EQ(text->charWidth, 1.25f);
  EXPECT_EQ(text->Anchor(), element->Anchor());
  model::ArchiveWriter again;
  again.WriteObject(text);
  // Writing the loaded element again compares all its stored fields at once, including those not
  // checked above.
  EXPECT_EQ(again.Bytes(), bytes);

  // The first cut falls inside the font record and the second takes that record and the last byte
  // of the text. Each must throw instead of returning a partly read element.
  for (std::size_t cut : {bytes.size() - 1, bytes.size() - 61, bytes.size() / 2}) {
    model::ArchiveReader shortReader(std::span<const std::uint8_t>(bytes).first(cut), factory);
    EXPECT_THROW(shortReader.ReadObject(), model::ArchiveError) << "cut at " << cut;
  }
}

TEST_F(TextEleTest, DrawsOutlinesOnTheVectorLayerAndFillsThemElsewhere) {
  auto element = MakeText("AB", 1.0f, {0, 0});
  const std::size_t contours = element->Layout().size();
  element->lineType = model::PenDash;
  element->color = model::Rgb(0, 0, 255);

  RecordingContext vector;
  // The colour passed to Draw wins over the element's own blue, while the line type still comes
  // from the element.
  element->Draw(vector, model::Rgb(255, 0, 0));
  ASSERT_EQ(vector.polylines.size(), contours);
  EXPECT_EQ(vector.polylines[0].pen.style, model::PenDash);
  EXPECT_EQ(vector.polylines[0].pen.color, model::Rgb(255, 0, 0));
  EXPECT_EQ(vector.filledRects, 0);

  element->selected = true;
  RecordingContext selected;
  element->Draw(selected);
  ASSERT_EQ(selected.polylines.size(), contours + 1);  // the dotted frame comes last
  // Four corners with the first repeated close the frame; the four filled rectangles are the node
  // handles.
  EXPECT_EQ(selected.polylines.back().points.size(), 5u);
  EXPECT_EQ(selected.polylines[0].pen.style, model::PenDot);
  EXPECT_EQ(selected.filledRects, 4);

  element->selected = false;
  element->layer = model::ImageLayer;
  RecordingContext filled;
  element->Draw(filled);
  // All contours go out in a single fill call, not one call per letter, so the recorded count
  // equals the size of the layout.
  ASSERT_EQ(filled.fills.size(), 1u);
  EXPECT_EQ(filled.fills[0], std::make_pair(contours, model::Rgb(0, 0, 255)));
  // Filled lettering is outlined too, with the thinnest solid pen in its colour.
  ASSERT_EQ(filled.polylines.size(), contours);
  EXPECT_EQ(filled.polylines[0].pen, (model::Pen{model::PenSolid, 1, model::Rgb(0, 0, 255)}));
}

// Copying a block goes through each member's CreateEmpty; a text must survive it with its
// lettering services, or a duplicated group would lose its texts.
TEST_F(TextEleTest, CopiedBlockKeepsItsTextsAndTheirServices) {
  model::CBlockEle block;
  block.AddMember(MakeText("AB", 2.0f, {1, 1}));
  model::CBlockEle copy;
  copy.CopyFrom(block);
  ASSERT_EQ(copy.MemberCount(), 1);
  const auto* text = dynamic_cast<const CTextEle*>(copy.MemberAt(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "AB");
  // The copy points at the same services object, so the services have to outlive copies as well as
  // originals.
  EXPECT_EQ(text->Services(), &services_);
}

// Kept glyphs must give every text exactly what asking the fonts gives, whatever was laid
// out before it: here texts in several faces, sizes, angles and styles, with hanzi that
// the Latin face lacks (they come from a fallback face), in two orders.
TEST_F(TextEleTest, GlyphCacheGivesTheSameLayoutsAndBoxesInAnyOrder) {
  struct Case {
    std::string_view text;
    float height, angle;
    std::string_view face;
    std::int32_t weight;
    std::uint8_t italic;
  };
  const std::string mixed = std::string("A") + std::string(Ah) + "Ag";
  // Neighbouring cases differ in a few properties, such as weight and italic for the same text, so
  // a cache that confused two fonts would return wrong contours.
  const std::vector<Case> cases = {
      {"OPEN 24H", 8.0f, 0, "MS Sans Serif", 400, 0},
      {mixed, 2.0f, 30, "MS Sans Serif", 400, 0},
      {"OPEN 24H", 8.0f, 0, "MS Sans Serif", 700, 1},
      {"gA", 0.5f, -90, "DejaVu Serif", 400, 0},
      {mixed, 2.0f, 30, "AR PL KaitiM GB", 400, 0},
      {"OPEN", 3.0f, 12.5f, "MS Sans Serif", 400, 0},
  };
  // Builds a new element each time, so nothing but the cache can carry over between layouts. The
  // bounds are calculated before the contours are taken, and so also go through the cache.
  auto layOut = [&](const Case& c) {
    auto element = MakeText(c.text, c.height, {1, 2});
    element->angle = c.angle;
    element->font.SetFaceName(c.face);
    element->font.lfWeight = c.weight;
    element->font.lfItalic = c.italic;
    element->RecalcBounds();
    return std::make_pair(element->Layout(), element->bounds);
  };
  std::vector<std::pair<std::vector<CPointArray>, model::FRect>> asked;
  // These first layouts run without a cache and are the reference for the ones below.
  for (const Case& c : cases) {
    asked.push_back(layOut(c));
    ASSERT_FALSE(asked.back().first.empty()) << c.text;
  }

  CGlyphCache cache;
  services_.glyphs = &cache;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Round 0 goes through cases 0 to 5 and round 1 from 5 back to 0. The second round finds
      // glyphs kept by the first, so both filling and reuse are compared.
      const std::size_t at = round == 0 ? i : cases.size() - 1 - i;
      const auto kept = layOut(cases[at]);
      EXPECT_EQ(kept.first, asked[at].first) << "case " << at << ", round " << round;
      EXPECT_EQ(kept.second, asked[at].second) << "case " << at << ", round " << round;
    }
  }
  // Shows that the layouts really used the cache; without this the comparison would pass with the
  // cache ignored.
  EXPECT_GT(cache.Size(), 0u);
}

// A full cache starts again; a font number taken before must not find another font's
// glyph afterwards.
TEST(GlyphCacheTest, EmptiesWhenFullAndNeverHandsOutAFontNumberTwice) {
  CGlyphCache cache;
  LogFont font = DefaultTextFont();
  const std::uint64_t first = cache.FontKey(font, 3, 1.0f);
  EXPECT_EQ(cache.FontKey(font, 3, 1.0f), first);
  // The same font with one other argument changed must get a number of its own.
  EXPECT_NE(cache.FontKey(font, 4, 1.0f), first);
  GlyphOutline glyph;
  glyph.code = 'A';
  cache.Keep(first, 'A', glyph);
  ASSERT_NE(cache.Find(first, 'A'), nullptr);
  EXPECT_EQ(cache.Find(first, 'B'), nullptr);
  // One glyph is already kept, so MaxGlyphs more exceed the limit by one and force the cache to
  // empty itself. The font number is asked for on each turn, as emptying makes earlier numbers
  // useless.
  for (std::uint32_t code = 0; code < CGlyphCache::MaxGlyphs; ++code) {
    cache.Keep(cache.FontKey(font, 3, 2.0f), code, glyph);
  }
  EXPECT_LT(cache.Size(), 2u);
  EXPECT_EQ(cache.Find(first, 'A'), nullptr);
  const std::uint64_t again = cache.FontKey(font, 3, 1.0f);
  // The same font gets a new number after emptying. Were the old numbers given out again, a caller
  // still holding one could be handed another font's glyph.
  EXPECT_NE(again, first);
  EXPECT_EQ(cache.Find(again, 'A'), nullptr);
}

}  // namespace
}  // namespace kerf::lettering
