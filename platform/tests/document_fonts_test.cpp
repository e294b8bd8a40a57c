// The edit route over real fonts: elements the document's pattern creates carry its
// text and picture services, and Split Text puts each character where it stood.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/edit_batch.h"
#include "document/testing/fixture_access.h"
#include "document/tests/doc_fixtures.h"
#include "lettering/text_ele.h"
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

}  // namespace
}  // namespace kerf::document
