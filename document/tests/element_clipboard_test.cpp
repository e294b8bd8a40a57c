// The "CElement" clipboard bytes: the layout of a copy, a faithful paste, and damaged
// data that adds nothing and reports once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/element_clipboard.h"
#include "document/element_factory.h"
#include "model/archive.h"
#include "model/block_ele.h"
#include "model/image_ele.h"
#include "model/poly_ele.h"

namespace kerf::document {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The points are assigned directly, so the bounds have to be recomputed afterwards; the paste test
// compares them. The id is set by hand because no pattern hands one out here.
std::unique_ptr<model::CPolyEle> Polyline(int id, std::vector<model::FPoint> points) {
  auto poly = std::make_unique<model::CPolyEle>();
  poly->id = id;
  poly->points = std::move(points);
  poly->color = 0x0000FF;
  poly->lineType = 2;
  poly->width = 1.5f;
  poly->RecalcBounds();
  return poly;
}

// Measures one element's record by writing it to an archive of its own. The layout check can then
// add up record sizes without fixing the size of a polyline.
std::size_t RecordSize(const model::CElement& element) {
  model::ArchiveWriter writer;
  element.Serialize(writer);
  return writer.Bytes().size();
}

// The framework builds a new fixture object for each test, so the notifier starts empty every
// time; within one test its entries add up until they are cleared.
class ClipboardTest : public ::testing::Test {
 protected:
  FullElementFactory factory;
  RecordingNotifier notifier;
};

TEST_F(ClipboardTest, TwoPolylinesPasteWithTheirGeometryAttributesAndIds) {
  const auto a = Polyline(4, {{0, 0}, {1, 0}});
  const auto b = Polyline(9, {{2, 2}, {3, 5}, {7, 1}});
  // Selected before the copy, so that the later check can show that copying leaves the source's
  // flag alone.
  a->selected = true;
  const model::CElement* copied[] = {a.get(), b.get()};
  const Bytes bytes = CElementClipboard::ToBytes(copied);

  // A 4-byte count comes first, then for each element a 2-byte type code and its record. With two
  // polylines the first six bytes are 2, 0, 0, 0 for the count and 3, 0 for the type, low byte
  // first.
  EXPECT_EQ(bytes.size(), 4 + (2 + RecordSize(*a)) + (2 + RecordSize(*b)));
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{2, 0, 0, 0, 3, 0}));
  EXPECT_TRUE(a->selected);

  std::vector<std::unique_ptr<model::CElement>> pasted;
  ASSERT_TRUE(CElementClipboard::FromBytes(bytes, factory, pasted, notifier));
  ASSERT_EQ(pasted.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const model::CElement& original = *copied[i];
    const model::CElement& read = *pasted[i];
    EXPECT_EQ(std::string(read.ClassName()), "CPolyEle");
    EXPECT_EQ(read.id, original.id);
    EXPECT_EQ(read.points, original.points);
    EXPECT_EQ(read.bounds, original.bounds);
    EXPECT_EQ(read.color, original.color);
    EXPECT_EQ(read.lineType, original.lineType);
    EXPECT_EQ(read.width, original.width);
  }
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(ClipboardTest, ABlockPastesWithCompleteMembersAndTagsNumberedFromOne) {
  model::CBlockEle outer;
  outer.id = 3;
  // Member ids count within their own block: this polyline and the one inside the inner block both
  // have id 1.
  outer.AddMember(Polyline(1, {{0, 0}, {1, 1}}));
  auto inner = std::make_unique<model::CBlockEle>();
  inner->id = 2;
  inner->AddMember(Polyline(1, {{2, 2}, {3, 3}, {4, 2}}));
  // The outer block takes ownership here and leaves the local pointer null, so the inner block has
  // to be filled before this line.
  outer.AddMember(std::move(inner));
  const model::CElement* copied[] = {&outer};
  const Bytes bytes = CElementClipboard::ToBytes(copied);

  // The first member's tag names its class anew (0xFFFF): the clipboard archive starts afresh.
  // count, type code, the block's base record (42 bytes, no points), next child id,
  // bounds again, member count.
  const std::size_t firstTag = 4 + 2 + 42 + 4 + 16 + 2;
  // The sum is 4 + 2 + 42 + 4 + 16 + 2 = 70, so the tag occupies bytes 70 and 71. The size check
  // has to stop the test first, or the indexing below could run past the end.
  ASSERT_GT(bytes.size(), firstTag + 2);
  EXPECT_EQ(bytes[firstTag], 0xFF);
  EXPECT_EQ(bytes[firstTag + 1], 0xFF);

  std::vector<std::unique_ptr<model::CElement>> pasted;
  ASSERT_TRUE(CElementClipboard::FromBytes(bytes, factory, pasted, notifier));
  ASSERT_EQ(pasted.size(), 1u);
  // Pasted elements arrive as base pointers; the cast proves that the factory built a real block
  // and gives access to its members.
  const auto* block = dynamic_cast<const model::CBlockEle*>(pasted[0].get());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->id, 3);
  ASSERT_EQ(block->MemberCount(), 2);
  EXPECT_EQ(block->MemberAt(0)->points, outer.MemberAt(0)->points);
  const auto* innerRead = dynamic_cast<const model::CBlockEle*>(block->MemberAt(1));
  ASSERT_NE(innerRead, nullptr);
  ASSERT_EQ(innerRead->MemberCount(), 1);
  EXPECT_EQ(innerRead->MemberAt(0)->points.size(), 3u);
}

TEST_F(ClipboardTest, PicturesTravelWithTheirBytes) {
  model::CImageEle image;
  image.flipH = 1;
  const model::CElement* copied[] = {&image};
  std::vector<std::unique_ptr<model::CElement>> pasted;
  ASSERT_TRUE(
      CElementClipboard::FromBytes(CElementClipboard::ToBytes(copied), factory, pasted, notifier));
  ASSERT_EQ(pasted.size(), 1u);
  auto* read = dynamic_cast<model::CImageEle*>(pasted[0].get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->flipH, 1);
}

TEST_F(ClipboardTest, DamagedDataAddsNothing) {
  const auto poly = Polyline(1, {{0, 0}, {1, 1}});
  const model::CElement* one[] = {poly.get()};
  const Bytes good = CElementClipboard::ToBytes(one);

  // Overwrites the type code at offsets 4 and 5, right behind the count, in a fresh copy; the good
  // bytes stay intact for the other cases.
  auto withType = [&](std::uint16_t code) {
    Bytes bytes = good;
    bytes[4] = static_cast<std::uint8_t>(code & 0xFF);
    bytes[5] = static_cast<std::uint8_t>(code >> 8);
    return bytes;
  };
  // Writes the count low byte first into offsets 0 to 3: 2 becomes 2, 0, 0, 0. The data behind it
  // still holds one element, so a larger count promises more than is there.
  auto withCount = [&](std::uint32_t count) {
    Bytes bytes = good;
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = (count >> (8 * i)) & 0xFF;
    return bytes;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"count only partly there", {1, 0}},
      {"count without elements", {1, 0, 0, 0}},
      {"huge count", withCount(0xFFFFFFFF)},
      {"second element missing", withCount(2)},
      {"bare element code 2", withType(2)},
      {"code 13", withType(13)},
      {"code 0xFFFF", withType(0xFFFF)},
      {"record cut short", Bytes(good.begin(), good.end() - 3)},
      {"circle code over a polyline record", withType(7)},  // its radius is missing
  };
  for (const Case& c : cases) {
    // The list already holds an element with id 77. A failed paste must leave it in place as well
    // as add nothing, so the caller's list is unchanged.
    std::vector<std::unique_ptr<model::CElement>> out;
    out.push_back(Polyline(77, {{5, 5}, {6, 6}}));
    // The notifier is shared by the whole loop; without clearing it, the second case would already
    // count two entries.
    notifier.entries.clear();
    EXPECT_FALSE(CElementClipboard::FromBytes(c.bytes, factory, out, notifier)) << c.what;
    ASSERT_EQ(out.size(), 1u) << c.what;
    EXPECT_EQ(out[0]->id, 77) << c.what;
    EXPECT_EQ(notifier.entries.size(), 1u) << c.what;
  }
}

TEST_F(ClipboardTest, NothingCopiedPastesNothing) {
  // A count of zero is valid data and pastes successfully, unlike an empty byte array, which lacks
  // even the count and fails above.
  const Bytes bytes = CElementClipboard::ToBytes({});
  EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0}));
  std::vector<std::unique_ptr<model::CElement>> out;
  EXPECT_TRUE(CElementClipboard::FromBytes(bytes, factory, out, notifier));
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace kerf::document
