// The edit route over real fonts: elements the document's pattern creates carry its
// text and picture services, Split Text puts each character where it stood, and Weld
// makes overlapping lettering one outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/edit_batch.h"
#include "document/testing/fixture_access.h"
#include "document/tests/doc_fixtures.h"
#include "document/weld.h"
#include "lettering/text_ele.h"
#include "model/element_area.h"
#include "model/image_ele.h"
#include "model/rect_ops.h"
#include "platform/freetype_fonts.h"

namespace kerf::document {
namespace {

using model::FPoint;
using testing::Bytes;
using testing::DocBytes;

// Pictures: a decoder that knows one made-up format, enough to tell whether the
// document's decoder reached an element.
class TinyDecoder : public model::ImageDecoder {
 public:
  std::optional<model::DecodedPicture> Decode(std::span<const std::uint8_t> bytes,
                                              std::string*) const override {
    if (bytes.size() < 4 || bytes[0] != 'T') return std::nullopt;
    return model::DecodedPicture{2, 1, 96, 96, {0xFF000000u, 0xFFFFFFFFu}};
  }
};

TEST(ElementServices, TextsAndImagesMadeByTheDocumentLayOutAndDecode) {
  platform::FreeTypeFonts fonts;
  lettering::TextServices textServices;
  textServices.fonts = &fonts;
  const TinyDecoder decoder;
  DocumentServices services;
  services.pictureDecoder = &decoder;
  services.textServices = &textServices;
  RecordingNotifier notifier;
  CCutDoc doc(notifier, services);

  auto text = kerf::document::FixturePattern(doc).CreateElement(model::TypeText, -1);
  auto& asText = dynamic_cast<lettering::CTextEle&>(*text);
  asText.text = "Ab";
  asText.points = {{1, 1}};
  EXPECT_FALSE(asText.Layout().empty()) << "a created text finds its font";

  const auto path = testing::ScratchDir("services") / "tiny.pic";
  testing::WriteBytes(path, std::string_view("TINY"));
  auto image = doc.Pattern().NewElement(model::TypeImage);
  auto& asImage = dynamic_cast<model::CImageEle&>(*image);
  ASSERT_TRUE(asImage.LoadFile(path.string(), notifier));
  EXPECT_EQ(asImage.loaded, 1) << "a created image decodes its picture";

  // A tool may build its element without services: the document's copy gets them.
  auto bare = std::make_unique<lettering::CTextEle>();
  bare->text = "Ab";
  bare->points = {{1, 1}};
  auto batch = doc.Edit();
  batch.Add(std::move(bare));
  ASSERT_TRUE(batch.Push("Text"));
  const auto* added = dynamic_cast<const lettering::CTextEle*>(doc.Pattern().GetAt(0));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Services(), &textServices);
  EXPECT_GT(model::Width(added->bounds), 0.5f) << "laid out when added";
}

class SplitTextTest : public ::testing::Test {
 protected:
  SplitTextTest() {
    services_.fonts = &fonts_;
    DocumentServices services;
    services.textServices = &services_;
    doc_ = std::make_unique<CCutDoc>(notifier_, services);
  }

  const lettering::CTextEle& AddText(std::string_view text, FPoint anchor, float height) {
    auto element = kerf::document::FixturePattern(*doc_).CreateElement(model::TypeText, -1);
    auto& asText = dynamic_cast<lettering::CTextEle&>(*element);
    asText.text = text;
    asText.height = height;
    asText.points = {anchor};
    return dynamic_cast<const lettering::CTextEle&>(
        *kerf::document::FixturePattern(*doc_).AddElement(std::move(element)));
  }

  // Length of one character alone: the advance of its glyph at the text's height.
  double Advance(std::string_view character, float height) {
    lettering::CTextEle text(&services_);
    text.text = character;
    text.height = height;
    return text.TextLength();
  }

  platform::FreeTypeFonts fonts_;
  lettering::TextServices services_;
  RecordingNotifier notifier_;
  std::unique_ptr<CCutDoc> doc_;
};

TEST_F(SplitTextTest, PiecesStandWhereTheirCharactersStoodAsOneStep) {
  constexpr std::string_view Ah = "\xB0\xA1";  // one two-byte character
  const int sourceId = AddText("AW" + std::string(Ah), {2, 3}, 2.0f).id;
  AddText("x", {0, 0}, 1.0f);  // not selected: stays
  doc_->Selection().Add(sourceId);
  const Bytes before = DocBytes(*doc_);

  ASSERT_TRUE(doc_->EditHistory().Add(std::make_unique<CSplitTextAction>(*doc_)));
  EXPECT_EQ(doc_->EditHistory().Count(), 1);
  ASSERT_EQ(doc_->Pattern().Count(), 4);
  EXPECT_EQ(doc_->Pattern().FindById(sourceId), nullptr);

  const double a = Advance("A", 2.0f);
  ASSERT_GT(a, 0.5);
  struct Piece {
    std::string text;
    double x;
  };
  const Piece expected[] = {
      {"A", 2.0}, {"W", 2.0 + a}, {std::string(Ah), 2.0 + a + Advance("W", 2.0f)}};
  for (int i = 0; i < 3; ++i) {
    const auto& piece = dynamic_cast<const lettering::CTextEle&>(*doc_->Pattern().GetAt(1 + i));
    EXPECT_EQ(piece.text, expected[i].text) << i;
    EXPECT_NEAR(piece.Anchor().x, expected[i].x, 1e-4) << i;
    EXPECT_FLOAT_EQ(piece.Anchor().y, 3.0f) << i;
    EXPECT_EQ(piece.height, 2.0f);
    EXPECT_NE(piece.id, sourceId);
  }

  ASSERT_TRUE(doc_->EditHistory().Undo(1));
  EXPECT_EQ(doc_->Pattern().Count(), 2);
  ASSERT_NE(doc_->Pattern().FindById(sourceId), nullptr) << "the source text is back";
  EXPECT_EQ(doc_->Pattern().GetAt(0)->id, sourceId) << "in its place";
  kerf::document::FixturePattern(*doc_).nextId = 3;
  EXPECT_EQ(DocBytes(*doc_), before);
}

// Whether p lies inside the area the rings bound (even-odd), and how far it is from their
// nearest edge.
struct Where {
  bool inside = false;
  double edge = std::numeric_limits<double>::infinity();
};

Where Locate(FPoint p, const model::Rings& rings) {
  Where where;
  for (const auto& ring : rings) {
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const FPoint a = ring[j], b = ring[i];
      if ((a.y > p.y) != (b.y > p.y) &&
          p.x < a.x + (p.y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y)) {
        where.inside = !where.inside;
      }
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double len2 = dx * dx + dy * dy;
      const double t =
          std::clamp(len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0, 0.0, 1.0);
      where.edge = std::min(where.edge, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
  }
  return where;
}

double AreaOfRings(const model::Rings& rings) {
  double sum = 0;
  for (const auto& ring : rings) sum += model::SignedArea(ring);
  return sum;
}

TEST(WeldLettering, OverlappingLettersBecomeOneOutlineWithNoCutInsideAnOverlap) {
  platform::FreeTypeFonts fonts;
  lettering::TextServices textServices;
  textServices.fonts = &fonts;
  DocumentServices services;
  services.textServices = &textServices;
  RecordingNotifier notifier;
  CCutDoc doc(notifier, services);
  // "BOLD" in outline lettering, each letter 60 % of an advance after the one before, so
  // that every letter runs well into the next (and the B, O and D keep their counters).
  std::vector<model::Rings> letters;
  float x = 0;
  for (std::string_view character : {"B", "O", "L", "D"}) {
    auto element = kerf::document::FixturePattern(doc).CreateElement(model::TypeText, -1);
    auto& text = dynamic_cast<lettering::CTextEle&>(*element);
    text.text = character;
    text.height = 2.0f;
    text.points = {{x, 0}};
    x += 0.6f * static_cast<float>(text.TextLength());
    const auto& added = *kerf::document::FixturePattern(doc).AddElement(std::move(element));
    letters.push_back(model::AreaOf(added).area);
    ASSERT_FALSE(letters.back().empty()) << character << " is outline lettering";
  }

  const WeldReport report = Weld(doc, testing::Ids(doc));
  ASSERT_TRUE(report.Changed());
  EXPECT_EQ(report.welded, 4);
  ASSERT_EQ(report.outlines, 1) << "the letters overlap one another";
  ASSERT_EQ(doc.Pattern().Count(), 1);
  const model::Rings welded = model::JoinedCutPaths(*doc.Pattern().GetAt(0)).closed;
  double lettersArea = 0;
  for (const auto& letter : letters) lettersArea += AreaOfRings(letter);
  ASSERT_LT(std::abs(AreaOfRings(welded)), lettersArea - 0.1) << "the overlaps are real";

  // Every point of every cut lies on or outside each letter (within what simplifying may
  // move a point, in float): no cut inside an overlap, nor inside any letter.
  constexpr double Slack = 2 * model::DefaultPolygonTolerance;
  for (const auto& ring : welded) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const FPoint a = ring[i], b = ring[(i + 1) % ring.size()];
      for (const FPoint p : {a, FPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}}) {
        for (std::size_t l = 0; l < letters.size(); ++l) {
          const Where where = Locate(p, letters[l]);
          ASSERT_FALSE(where.inside && where.edge > Slack)
              << "a cut inside letter " << l << " at " << p.x << ", " << p.y;
        }
      }
    }
  }
  // And the outline holds every letter whole.
  for (const auto& letter : letters) {
    for (const auto& ring : letter) {
      for (const FPoint p : ring) {
        const Where where = Locate(p, welded);
        ASSERT_TRUE(where.inside || where.edge <= Slack) << p.x << ", " << p.y;
      }
    }
  }
}

}  // namespace
}  // namespace kerf::document
