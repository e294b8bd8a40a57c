// The image element's geometry and record without a picture decoder: quarter turns,
// flips, corner drags with and without the kept aspect, and damaged records.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "model/archive.h"
#include "model/image_ele.h"
#include "model/picture_orientation.h"

namespace kerf::model {
namespace {

TEST(ImageEle, NewImageIsAnUprightA4Sheet) {
  CImageEle image;
  EXPECT_EQ(image.type, TypeImage);
  // The default size is in centimetres, so an image without a picture already has a box that can
  // be drawn and dragged.
  EXPECT_EQ(image.bounds, (FRect{0, 0, 21.0f, 29.7f}));
  EXPECT_EQ(image.loaded, 0);
  EXPECT_EQ(image.dataSize, 0u);
  EXPECT_EQ(std::string_view(image.ClassName()), "CImageEle");
}

TEST(ImageEle, QuarterTurnsKeepTheLowerLeftCorner) {
  struct Case {
    float degrees;
    FRect expected;
    int rotation;
  };
  // A quarter turn swaps the sides and keeps the corner (1, 2): 10 x 4 becomes 4 x 10 and ends at
  // (5, 12). An angle close to a quarter is snapped to it, as 89.2 to 90. Others, including -90,
  // change nothing; -90 is not read as 270.
  const Case cases[] = {
      {90, {1, 2, 5, 12}, 90},   {89.2f, {1, 2, 5, 12}, 90}, {270, {1, 2, 5, 12}, 270},
      {180, {1, 2, 11, 6}, 180}, {45, {1, 2, 11, 6}, 0},     {-90, {1, 2, 11, 6}, 0},
  };
  for (const Case& c : cases) {
    CImageEle image;
    image.bounds = FRect{1, 2, 11, 6};  // 10 x 4
    // The centre is far from the image on purpose: it must not affect where the image ends up.
    image.Rotate({50, 50}, c.degrees);
    EXPECT_EQ(image.bounds, c.expected) << c.degrees;
    EXPECT_EQ(image.rotation, c.rotation) << c.degrees;
  }

  CImageEle image;
  image.bounds = FRect{1, 2, 11, 6};
  // Turns add up and wrap at 360, and the sides are swapped four times, so the image returns to
  // its starting state.
  for (int i = 0; i < 4; ++i) image.Rotate({}, 90);
  EXPECT_EQ(image.rotation, 0);
  EXPECT_EQ(image.bounds, (FRect{1, 2, 11, 6}));
}

TEST(ImageEle, MirrorTogglesTheFlagItsAxisNames) {
  CImageEle image;
  image.bounds = FRect{1, 2, 3, 4};
  // Equal x values make the axis vertical, even when both ends are the same point as here, and
  // that toggles flipH. The axis lies far to the right, yet the box stays where it is.
  image.Mirror(100, -1, 100, -1);
  EXPECT_EQ(image.flipH, 1);
  image.Mirror(0, 5, 1, 5);
  EXPECT_EQ(image.flipV, 1);
  // A second mirroring on the same kind of axis takes the first one back, so the flags are toggled
  // and not just set.
  image.Mirror(100, 0, 100, 0);
  EXPECT_EQ(image.flipH, 0);
  EXPECT_EQ(image.bounds, (FRect{1, 2, 3, 4}));
}

TEST(ImageEle, CornerDragsWithAndWithoutKeptAspect) {
  struct Case {
    int node;
    float x, y;
    bool keepAspect;
    FRect expected;
  };
  // A 4 x 2 picture with its lower-left corner at the origin.
  const Case cases[] = {
      {2, 6, 9, true, {0, 0, 6, 3}},    {0, -2, 9, true, {-2, -1, 4, 2}},
      {1, 2, 9, true, {0, 1, 2, 2}},    {3, 2, 9, true, {2, 0, 4, 1}},
      {2, 6, 9, false, {0, 0, 6, 9}},   {0, -1, -1, false, {-1, -1, 4, 2}},
      {1, 5, -3, false, {0, -3, 5, 2}}, {3, 1, 7, false, {1, 0, 4, 7}},
  };
  // Nodes 0 to 3 run counter-clockwise from the lower left, and the corner opposite the dragged
  // one stays fixed. With the aspect kept, x alone decides and y is ignored: dragging node 0 to x
  // = -2 makes the width 6 and the height 3, so the bottom goes to 2 - 3 = -1.
  for (const Case& c : cases) {
    CImageEle image;
    image.bounds = FRect{0, 0, 4, 2};
    image.editMark = c.keepAspect ? EditMarkKeepAspect : 0;
    EXPECT_TRUE(image.MoveNode(c.node, c.x, c.y));
    EXPECT_EQ(image.bounds, c.expected) << "node " << c.node << " keep " << c.keepAspect;
  }
  CImageEle image;
  image.bounds = FRect{0, 0, 4, 2};
  EXPECT_FALSE(image.MoveNode(4, 1, 1));

  // A flat rectangle has no ratio to keep; the drag must not produce infinities.
  CImageEle flat;
  flat.bounds = FRect{0, 0, 0, 2};
  flat.editMark = EditMarkKeepAspect;
  flat.MoveNode(2, 3, 5);
  // With a width of 0 the drag falls back to the free form, and the corner simply follows the
  // mouse position (3, 5).
  EXPECT_EQ(flat.bounds, (FRect{0, 0, 3, 5}));
}

TEST(ImageEle, NodesKeyPointAndHitTest) {
  CImageEle image;
  image.bounds = FRect{0, 0, 4, 2};
  // The list starts with a stale node; the count of 4 shows that it is cleared before being
  // filled.
  CNodeArray nodes{{NodeCentre, 9, 9}};
  ASSERT_EQ(image.GetNodes(nodes), 4);
  EXPECT_EQ(nodes[2], (NodeRecord{NodeVertex, 4, 2}));
  EXPECT_EQ(nodes[3], (NodeRecord{NodeVertex, 0, 2}));
  EXPECT_TRUE(image.HitTest({4.1f, 1}, 0.2f));
  EXPECT_FALSE(image.HitTest({4.3f, 1}, 0.2f));

  // The move is by the difference of the two points, (1, 2), giving {1, 2, 5, 4}; scaling about
  // the origin then doubles each coordinate.
  image.Move({1, 1}, {2, 3});
  image.Scale(2);
  EXPECT_EQ(image.bounds, (FRect{2, 4, 10, 8}));
}

// Enough of a factory to construct the reader: it knows the image by name and by type and returns
// null for anything else.
class ImageOnlyFactory : public ElementFactory {
 public:
  std::unique_ptr<CElement> CreateByName(std::string_view name) const override {
    return name == "CImageEle" ? std::make_unique<CImageEle>() : nullptr;
  }
  std::unique_ptr<CElement> CreateByType(int type) const override {
    return type == TypeImage ? std::make_unique<CImageEle>() : nullptr;
  }
};

TEST(ImageEle, RecordLayoutAndDamagedRecords) {
  CImageEle image;
  image.flipV = 1;
  image.rotation = 180;
  ArchiveWriter writer;
  image.Serialize(writer);
  // The image fields close the record: flipH, flipV, rotation, dataSize, no picture bytes.
  const auto& bytes = writer.Bytes();
  // Without ten bytes the iterator below would point before the start of the buffer, so the test
  // has to stop here.
  ASSERT_GE(bytes.size(), 10u);
  const std::vector<std::uint8_t> tail(bytes.end() - 10, bytes.end());
  // Three 16-bit fields and a 32-bit size, low byte first: 0, 1, 180 and 0.
  EXPECT_EQ(tail, (std::vector<std::uint8_t>{0, 0, 1, 0, 180, 0, 0, 0, 0, 0}));

  // The record claims a gigabyte of picture that is not there: refused before allocating.
  std::vector<std::uint8_t> damaged = bytes;
  // The last byte is the highest of the size, so 0x40 there makes it 0x40000000, or 1073741824
  // bytes.
  damaged[damaged.size() - 1] = 0x40;
  ImageOnlyFactory factory;
  ArchiveReader reader(damaged, factory);
  CImageEle read;
  EXPECT_THROW(read.Serialize(reader), ArchiveError);

  std::vector<std::uint8_t> shortPicture = bytes;
  // Four bytes from the end is the lowest byte of the size.
  shortPicture[shortPicture.size() - 4] = 3;  // three bytes promised, none present
  ArchiveReader shortReader(shortPicture, factory);
  EXPECT_THROW(read.Serialize(shortReader), ArchiveError);
}

TEST(PictureOrientation, FlipsThenTurn) {
  // 2 x 2: a b / c d
  DecodedPicture picture{2, 2, 100, 50, {'a', 'b', 'c', 'd'}};
  using Pixels = std::vector<std::uint32_t>;
  EXPECT_EQ(Oriented(picture, true, false, 0).pixels, (Pixels{'b', 'a', 'd', 'c'}));
  EXPECT_EQ(Oriented(picture, false, true, 0).pixels, (Pixels{'c', 'd', 'a', 'b'}));
  // With the first row at the top, 90 turns counter-clockwise: the right column b, d becomes the
  // top row.
  EXPECT_EQ(Oriented(picture, false, false, 90).pixels, (Pixels{'b', 'd', 'a', 'c'}));
  EXPECT_EQ(Oriented(picture, false, false, 180).pixels, (Pixels{'d', 'c', 'b', 'a'}));
  EXPECT_EQ(Oriented(picture, false, false, 270).pixels, (Pixels{'c', 'a', 'd', 'b'}));
  // The order matters: the flip gives b a / d c, and the turn then gives a c / b d. Turning first
  // would give d b / c a.
  EXPECT_EQ(Oriented(picture, true, false, 90).pixels, (Pixels{'a', 'c', 'b', 'd'}));
  // A quarter turn also swaps the two resolutions, so the vertical 50 becomes the horizontal one.
  EXPECT_EQ(Oriented(picture, false, false, 90).dpiX, 50);

  // A single row turned into a column keeps its pixel order in memory, so only the width and
  // height show that the turn took place.
  DecodedPicture wide{3, 1, 0, 0, {'a', 'b', 'c'}};
  const DecodedPicture turned = Oriented(wide, false, false, 270);
  EXPECT_EQ(turned.width, 1);
  EXPECT_EQ(turned.height, 3);
  EXPECT_EQ(turned.pixels, (Pixels{'a', 'b', 'c'}));
}

}  // namespace
}  // namespace kerf::model
