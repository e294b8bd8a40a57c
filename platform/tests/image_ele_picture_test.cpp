// The image element with real pictures: natural size from the file's resolution,
// the bytes kept exactly through an archive round trip, flips and quarter turns on
// the pixels, and an undecodable file that loads but draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/archive.h"
#include "model/draw_context.h"
#include "model/draw_routines.h"
#include "model/image_ele.h"
#include "model/picture_orientation.h"
#include "model/testing/recording_draw_context.h"
#include "platform/qt_image_decoder.h"
#include "platform/tests/picture_fixtures.h"

namespace kerf::platform {
namespace {

using model::CImageEle;
using testing::EncodedPicture;
using testing::WriteTestFile;

// Gives an ArchiveReader image elements by stored name or by type number, and null for anything
// else. The elements are made without a decoder, which the factory offers separately through
// PictureDecoder.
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
  // Held by reference, so the decoder has to outlive the factory.
  const model::ImageDecoder& decoder_;
};

// Records pictures as well as strokes; 96 pixels per inch unless told otherwise.
class PictureRecorder : public model::testing::RecordingDrawContext {
 public:
  // Keeps just the width and the rectangle, because the picture comes by reference and may be gone
  // by the time a test looks at the record.
  void DrawPicture(const model::DecodedPicture& picture, const model::DeviceRect& rect) override {
    pictures.push_back({picture.width, rect});
  }
  double DevicePixelsPerInchX() const override { return pixelsPerInch; }

  struct Drawn {
    int width;
    model::DeviceRect rect;
  };
  std::vector<Drawn> pictures;
  double pixelsPerInch = 96;
};

// A 2 x 1 picture: red on the left, green on the right.
constexpr QRgb Red = 0xFFFF0000, Green = 0xFF00FF00;
// One row of two colours shows a left-right flip or a turn, but a top-bottom flip leaves it
// unchanged.
std::vector<std::uint8_t> RedGreen() {
  return EncodedPicture(2, 1, 96, "PNG", [](int x, int) { return x == 0 ? Red : Green; });
}

class ImagePictureTest : public ::testing::Test {
 protected:
  // WriteTestFile does not check that its stream opened, so without this directory the pictures
  // would silently not be written.
  void SetUp() override { std::filesystem::create_directories(KERF_TEST_TMP); }
  QtImageDecoder decoder;
  RecordingNotifier notifier;
};

TEST_F(ImagePictureTest, LoadsAtItsNaturalSizeParkedAtMinus9999) {
  // At 100 pixels per inch, 300 x 150 pixels are 3 x 1.5 inches, which is the 7.62 x 3.81 cm
  // expected below. The margin of 0.002 is needed because the size is a difference of two values
  // near -9999, where single-precision numbers lie about 0.001 apart.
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

  // These arguments flip left to right and are counted in flipH; a second flip has to bring back
  // both the flag and the pixels.
  image.Mirror(100, -1, 100, -1);
  EXPECT_EQ(image.flipH, 1);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Green, Red}));
  image.Mirror(100, -1, 100, -1);
  EXPECT_EQ(image.flipH, 0);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Red, Green}));

  // Counter-clockwise: the right-hand pixel goes to the top.
  image.Rotate({0, 0}, 90);
  // The list {Green, Red} is the same after one quarter turn and after two, so the width here and
  // the height below are what tell a column from a row.
  EXPECT_EQ(image.Picture()->width, 1);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Green, Red}));
  image.Rotate({0, 0}, 90);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Green, Red}));
  EXPECT_EQ(image.Picture()->height, 1);
  // From 180 this comes to 360.5 degrees, and the stored rotation must still end on exactly 0: the
  // full circle and the odd half degree both drop out.
  image.Rotate({0, 0}, 180.5f);
  EXPECT_EQ(image.rotation, 0);
  EXPECT_EQ(image.Picture()->pixels, (Pixels{Red, Green}));
}

TEST_F(ImagePictureTest, ArchiveRoundTripKeepsBytesFlipsAndTurn) {
  const auto bytes = RedGreen();
  CImageEle image(&decoder);
  ASSERT_TRUE(image.LoadFile(WriteTestFile("roundtrip.png", bytes), notifier));
  // On a picture one row high this changes no pixel, so the flipV check further down is the one
  // that proves the flip was archived.
  image.Mirror(0, 1, 1, 1);  // vertical
  image.Rotate({0, 0}, 270);

  model::ArchiveWriter writer;
  writer.WriteObject(&image);
  ImageFactory factory(decoder);
  model::ArchiveReader reader(writer.Bytes(), factory);
  auto read = reader.ReadObject();
  // Bytes left over here would mean that reading and writing disagree about the element's layout.
  ASSERT_TRUE(reader.AtEnd());
  // A borrowed pointer: the element still belongs to read, which must stay alive through the
  // checks.
  auto* copy = dynamic_cast<CImageEle*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(std::ranges::equal(copy->Data(), bytes));
  EXPECT_EQ(copy->dataSize, bytes.size());
  EXPECT_EQ(copy->flipV, 1);
  EXPECT_EQ(copy->rotation, 270);
  EXPECT_EQ(copy->loaded, 1);
  EXPECT_EQ(copy->bounds, image.bounds);
  EXPECT_EQ(copy->Picture()->pixels, image.Picture()->pixels);
  // Turned by 270 the red pixel is on top, so the list is {Red, Green}, just as in the unturned
  // file. Only the width, 1 instead of 2, shows that the turn was applied again after reading.
  EXPECT_EQ(copy->Picture()->width, image.Picture()->width);
}

// The editor's flips mirror the picture as it is shown, whatever its turn, and a copy
// (undo keeps copies) and a reloaded document show the same.
TEST_F(ImagePictureTest, FlipsMirrorThePictureAsShownAfterAnyTurn) {
  // 3 x 2, every pixel its own colour, so that any wrong shuffle shows.
  const auto bytes = EncodedPicture(
      3, 2, 96, "PNG", [](int x, int y) { return QRgb(0xFF000000u | (y * 3 + x + 1)); });
  // The blue values run 1 2 3 in the top row and 4 5 6 in the bottom one.
  const auto path = WriteTestFile("turned_flips.png", bytes);
  ImageFactory factory(decoder);
  for (int turn : {0, 90, 180, 270}) {
    for (bool horizontal : {true, false}) {
      SCOPED_TRACE(std::to_string(turn) + (horizontal ? " horizontal" : " vertical"));
      CImageEle image(&decoder);
      ASSERT_TRUE(image.LoadFile(path, notifier));
      if (turn != 0) image.Rotate({0, 0}, static_cast<float>(turn));
      // Copied by value, so the flip below cannot change the picture the results are measured
      // against.
      const model::DecodedPicture shown = *image.Picture();
      // After a turn of 90 the rows read 3 6, 2 5, 1 4, and a horizontal flip must give 6 3, 5 2,
      // 4 1. Had the flip been applied to the file's pixels before the turn, the result would be 1
      // 4, 2 5, 3 6, which is the vertical flip of what was shown.
      const model::DecodedPicture expected =
          horizontal ? model::MirroredLeftRight(shown) : model::MirroredTopBottom(shown);
      if (horizontal) {
        image.Mirror(100, -1, 100, -1);
      } else {
        image.Mirror(0, 1, 1, 1);
      }
      EXPECT_EQ(image.Picture()->pixels, expected.pixels);
      EXPECT_EQ(image.Picture()->width, expected.width);

      CImageEle copy(&decoder);
      copy.CopyFrom(image);
      EXPECT_EQ(copy.Picture()->pixels, expected.pixels);

      model::ArchiveWriter writer;
      writer.WriteObject(&image);
      model::ArchiveReader reader(writer.Bytes(), factory);
      auto read = reader.ReadObject();
      auto* reloaded = dynamic_cast<CImageEle*>(read.get());
      ASSERT_NE(reloaded, nullptr);
      EXPECT_EQ(reloaded->Picture()->pixels, expected.pixels);

      // Flipping again brings back what was shown.
      image.Mirror(horizontal ? 100 : 0, horizontal ? -1 : 1, 100, horizontal ? -1 : 1);
      EXPECT_EQ(image.Picture()->pixels, shown.pixels);
    }
  }
}

TEST_F(ImagePictureTest, UndecodableFileLoadsButDrawsNothing) {
  const std::vector<std::uint8_t> bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  CImageEle image(&decoder);
  // The return value says that the file could be read, while loaded says whether its bytes made a
  // picture; here the two differ.
  EXPECT_TRUE(image.LoadFile(WriteTestFile("picture.wmf", bytes), notifier));
  EXPECT_EQ(image.loaded, 0);
  EXPECT_TRUE(std::ranges::equal(image.Data(), bytes));  // kept, and saved with the document
  // Selected on purpose, since a selected image normally adds an outline and corner marks; without
  // a picture these must stay away too.
  image.selected = true;
  PictureRecorder context;
  image.Draw(context);
  image.DrawPicture(context, 0);
  image.DrawPictureScaled(context, 0);
  EXPECT_TRUE(context.pictures.empty());
  EXPECT_TRUE(context.calls.empty());
  EXPECT_TRUE(notifier.entries.empty());

  // A good picture drawn into the same recorder does leave a record, so the empty lists above are
  // not the recorder's doing.
  CImageEle shown(&decoder);
  ASSERT_TRUE(shown.LoadFile(WriteTestFile("shown.png", RedGreen()), notifier));
  shown.Draw(context);
  EXPECT_EQ(context.pictures.size(), 1u);
}

TEST_F(ImagePictureTest, DrawsThePictureThenTheSelectionOutlineAndCornerMarks) {
  CImageEle image(&decoder);
  ASSERT_TRUE(image.LoadFile(WriteTestFile("drawn.png", RedGreen()), notifier));
  image.bounds = {1, -3, 3, -2};  // 2 x 1 cm; the recorder's device y runs down from y = 0
  PictureRecorder context;        // 100 pixels per cm
  using Kind = model::testing::RecordingDrawContext::Kind;

  image.Draw(context);
  ASSERT_EQ(context.pictures.size(), 1u);
  EXPECT_EQ(context.pictures[0].rect, context.WorldToDevice(image.bounds));
  EXPECT_TRUE(context.Of(Kind::Polyline).empty());

  // A fresh recorder drops the earlier records, so each count below belongs to one drawing, and it
  // also resets pixelsPerInch to 96.
  context = PictureRecorder();
  image.selected = true;
  image.Draw(context, 0x0000FF);
  const auto outline = context.Of(Kind::Polyline);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0].pen.style, model::PenDot);
  EXPECT_EQ(outline[0].pen.color, 0x0000FFu);
  // Logical points run at 10000 to the cm, so x = 1 becomes 10000 and y = -3 becomes -30000. The
  // fifth point repeats the first to close the outline.
  EXPECT_EQ(
      outline[0].points,
      (std::vector<model::LPoint>{
          {10000, -30000}, {30000, -30000}, {30000, -20000}, {10000, -20000}, {10000, -30000}}));
  const auto marks = context.Of(Kind::FilledRect);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].color, model::NodeMarkFill);
  EXPECT_EQ(marks[0].pen.color, model::NodeMarkOutline);

  context = PictureRecorder();
  // The image is still selected, so it is the node mode alone that removes the corner marks.
  image.nodeMode = 2;
  image.Draw(context);
  EXPECT_TRUE(context.Of(Kind::FilledRect).empty());

  // Printing: the device rectangle in hundredths of an inch.
  context = PictureRecorder();
  context.pixelsPerInch = 200;
  image.DrawPictureScaled(context, 0);
  // At 200 pixels per inch a hundredth of an inch is two pixels, hence the halves below. With 100
  // pixels per cm the left and right edges at 100 and 300 become 50 and 150.
  const model::DeviceRect device = context.WorldToDevice(image.bounds);
  ASSERT_EQ(context.pictures.size(), 1u);
  EXPECT_EQ(context.pictures[0].rect, (model::DeviceRect{device.left / 2, device.top / 2,
                                                         device.right / 2, device.bottom / 2}));
}

TEST_F(ImagePictureTest, MissingFileFailsQuietly) {
  CImageEle image(&decoder);
  // Unlike an undecodable file, a missing one makes LoadFile return false; reporting it is left to
  // the caller, as the notifier stays empty.
  EXPECT_FALSE(image.LoadFile(std::string(KERF_TEST_TMP) + "/no-such-picture.png", notifier));
  EXPECT_EQ(image.loaded, 0);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(ImagePictureTest, CopiesShareBytesAndPictureUntilOneIsFlipped) {
  CImageEle image(&decoder);
  ASSERT_TRUE(image.LoadFile(WriteTestFile("shared.png", RedGreen()), notifier));
  CImageEle copy;  // no decoder of its own: it takes the source's
  copy.CopyFrom(image);
  // Compares the holders, not the contents: the copy must refer to the same bytes and the same
  // decoded picture instead of duplicating them.
  EXPECT_EQ(copy.SharedData(), image.SharedData());
  EXPECT_EQ(copy.Picture(), image.Picture());
  EXPECT_EQ(copy.loaded, 1);

  // The flip has to give the copy a picture of its own. Changing the shared pixels in place would
  // flip the source as well, while the file's bytes stay shared because a flip never touches them.
  copy.Mirror(100, -1, 100, -1);
  EXPECT_EQ(copy.SharedData(), image.SharedData());
  EXPECT_NE(copy.Picture()->pixels, image.Picture()->pixels);
  EXPECT_EQ(image.flipH, 0);
}

}  // namespace
}  // namespace kerf::platform
