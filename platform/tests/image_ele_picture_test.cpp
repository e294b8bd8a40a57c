// The image element with real pictures: natural size from the file's resolution,
// the bytes kept exactly through an archive round trip, flips and quarter turns on
// the pixels, and an undecodable file that loads but draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "model/archive.h"
#include "model/draw_context.h"
#include "model/image_ele.h"
#include "platform/qt_image_decoder.h"
#include "platform/tests/picture_fixtures.h"

namespace kerf::platform {
namespace {

using model::CImageEle;
using testing::EncodedPicture;
using testing::WriteTestFile;

class ImageFactory : public model::ElementFactory {
 public:
  explicit ImageFactory(const model::ImageDecoder& decoder) : decoder_(decoder) {}
  std::unique_ptr<model::CElement> CreateByName(std::string_view name) const override {
    return name == "CImageEle" ? std::make_unique<CImageEle>() : nullptr;
  }
  std::unique_ptr<model::CElement> CreateByType(int type) const override {
    return type == model::TypeImage ? std::make_unique<CImageEle>() : nullptr;
  }
  const model::ImageDecoder* PictureDecoder() const override { return &decoder_; }

 private:
  const model::ImageDecoder& decoder_;
};

// Counts pictures drawn; everything else is ignored.
class PictureCounter : public model::CDrawContext {
 public:
  void SetPen(const model::Pen&) override {}
  model::Pen GetPen() const override { return {}; }
  void Polyline(std::span<const model::LPoint>) override {}
  void FilledRect(model::LPoint, model::LPoint, const model::Pen&, std::uint32_t) override {}
  void FillPolygons(std::span<const std::span<const model::LPoint>>, std::uint32_t) override {}
  double WorldToPixels(double cm) const override { return cm * 10; }
  double PixelsToLogical(double px) const override { return px * 1000; }
  model::DeviceRect WorldToDevice(const model::FRect&) const override { return {0, 0, 10, 10}; }
  void InvalidateDevice(const model::DeviceRect&) override {}
  void DrawPicture(const model::DecodedPicture&, const model::DeviceRect&) override { ++drawn; }
  int drawn = 0;
};

// A 2 x 1 picture: red on the left, green on the right.
constexpr QRgb Red = 0xFFFF0000, Green = 0xFF00FF00;
std::vector<std::uint8_t> RedGreen() {
  return EncodedPicture(2, 1, 96, "PNG", [](int x, int) { return x == 0 ? Red : Green; });
}

class ImagePictureTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(KERF_TEST_TMP); }
  QtImageDecoder decoder;
  RecordingNotifier notifier;
};

TEST_F(ImagePictureTest, LoadsAtItsNaturalSizeParkedAtMinus9999) {
  const auto bytes = EncodedPicture(300, 150, 100);
  CImageEle image(&decoder);
  ASSERT_TRUE(image.LoadFile(WriteTestFile("natural.png", bytes), notifier));
  EXPECT_EQ(image.loaded, 1);
  EXPECT_EQ(image.dataSize, bytes.size());
  EXPECT_TRUE(std::ranges::equal(image.Data(), bytes));
  EXPECT_FLOAT_EQ(image.bounds.minX, -9999.0f);
  EXPECT_FLOAT_EQ(image.bounds.minY, -9999.0f);
  EXPECT_NEAR(image.bounds.maxX - image.bounds.minX, 7.62, 0.002);
  EXPECT_NEAR(image.bounds.maxY - image.bounds.minY, 3.81, 0.002);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(ImagePictureTest, FlipsAndTurnsMoveThePixels) {
  CImageEle image(&decoder);
  ASSERT_TRUE(image.LoadFile(WriteTestFile("redgreen.png", RedGreen()), notifier));
  using Pixels = std::vector<std::uint32_t>;
  ASSERT_EQ(image.Picture()->pixels, (Pixels{Red, Green}));

  image.Mirror(100, -1, 100, -1);
  EXPECT_EQ(image.flipH, 1);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Green, Red}));
  image.Mirror(100, -1, 100, -1);
  EXPECT_EQ(image.flipH, 0);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Red, Green}));

  // Counter-clockwise: the right-hand pixel goes to the top.
  image.Rotate({0, 0}, 90);
  EXPECT_EQ(image.Picture()->width, 1);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Green, Red}));
  image.Rotate({0, 0}, 90);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Green, Red}));
  EXPECT_EQ(image.Picture()->height, 1);
  image.Rotate({0, 0}, 180.5f);
  EXPECT_EQ(image.rotation, 0);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Red, Green}));
}

TEST_F(ImagePictureTest, ArchiveRoundTripKeepsBytesFlipsAndTurn) {
  const auto bytes = RedGreen();
  CImageEle image(&decoder);
  ASSERT_TRUE(image.LoadFile(WriteTestFile("roundtrip.png", bytes), notifier));
  image.Mirror(0, 1, 1, 1);  // vertical
  image.Rotate({0, 0}, 270);

  model::ArchiveWriter writer;
  writer.WriteObject(&image);
  ImageFactory factory(decoder);
  model::ArchiveReader reader(writer.Bytes(), factory);
  auto read = reader.ReadObject();
  ASSERT_TRUE(reader.AtEnd());
  auto* copy = dynamic_cast<CImageEle*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(std::ranges::equal(copy->Data(), bytes));
  EXPECT_EQ(copy->dataSize, bytes.size());
  EXPECT_EQ(copy->flipV, 1);
  EXPECT_EQ(copy->rotation, 270);
  EXPECT_EQ(copy->loaded, 1);
  EXPECT_EQ(copy->bounds, image.bounds);
  EXPECT_EQ(copy->Picture()->pixels, image.Picture()->pixels);
  EXPECT_EQ(copy->Picture()->width, image.Picture()->width);
}

TEST_F(ImagePictureTest, UndecodableFileLoadsButDrawsNothing) {
  const std::vector<std::uint8_t> bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  CImageEle image(&decoder);
  EXPECT_TRUE(image.LoadFile(WriteTestFile("picture.wmf", bytes), notifier));
  EXPECT_EQ(image.loaded, 0);
  EXPECT_TRUE(std::ranges::equal(image.Data(), bytes));  // kept, and saved with the document
  image.selected = true;
  PictureCounter context;
  image.Draw(context);
  image.DrawPicture(context, 0);
  image.DrawPictureScaled(context, 0);
  EXPECT_EQ(context.drawn, 0);
  EXPECT_TRUE(notifier.entries.empty());

  CImageEle shown(&decoder);
  ASSERT_TRUE(shown.LoadFile(WriteTestFile("shown.png", RedGreen()), notifier));
  shown.Draw(context);
  EXPECT_EQ(context.drawn, 1);
}

TEST_F(ImagePictureTest, MissingFileFailsQuietly) {
  CImageEle image(&decoder);
  EXPECT_FALSE(image.LoadFile(std::string(KERF_TEST_TMP) + "/no-such-picture.png", notifier));
  EXPECT_EQ(image.loaded, 0);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(ImagePictureTest, CopiesShareBytesAndPictureUntilOneIsFlipped) {
  CImageEle image(&decoder);
  ASSERT_TRUE(image.LoadFile(WriteTestFile("shared.png", RedGreen()), notifier));
  CImageEle copy;  // no decoder of its own: it takes the source's
  copy.CopyFrom(image);
  EXPECT_EQ(copy.SharedData(), image.SharedData());
  EXPECT_EQ(copy.Picture(), image.Picture());
  EXPECT_EQ(copy.loaded, 1);

  copy.Mirror(100, -1, 100, -1);
  EXPECT_EQ(copy.SharedData(), image.SharedData());
  EXPECT_NE(copy.Picture()->pixels, image.Picture()->pixels);
  EXPECT_EQ(image.flipH, 0);
}

}  // namespace
}  // namespace kerf::platform
