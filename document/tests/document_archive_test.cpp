// The ".vlw" layout byte for byte (the checked-in worked example, long counts,
// nested blocks), open-save round trips, and damaged files that must fail as a whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "document/tests/doc_fixtures.h"
#include "model/block_ele.h"
#include "model/notifier.h"

namespace kerf::document {
namespace {

namespace fs = std::filesystem;
using model::CElement;
using model::FPoint;
using testing::AddPolyline;
using testing::Bytes;
using testing::DataFile;
using testing::FileBytes;
using testing::MatchesGolden;
using testing::ReadContent;
using testing::ScratchDir;
using testing::WriteBytes;

TEST(DocumentArchive, WorkedExampleMatchesTheGoldenFileByteForByte) {
  DocumentContent content;
  CElement* line = AddPolyline(content.pattern, {{0, 0}, {1, 0}});
  // The id is part of the record, so any other value would make the comparison with the golden
  // file fail.
  ASSERT_EQ(line->id, 1);
  EXPECT_TRUE(MatchesGolden(DocumentBytes(content), DataFile("one_polyline.vlw")));
}

TEST(DocumentArchive, EmptyDocumentIs124Bytes) {
  const Bytes bytes = DocumentBytes(DocumentContent());
  ASSERT_EQ(bytes.size(), 124u);
  const Bytes golden = FileBytes(DataFile("one_polyline.vlw"));
  // The first 100 bytes do not depend on the elements, so an empty document shares them with the
  // golden one. The pattern's header takes the other 24, ending in the two-byte element count at
  // offset 122.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 100, golden.begin())) << "origin, page";
  // Read low byte first, 0x497423F0 is the float 999999 and 0xC97423F0 is -999999. The box of an
  // empty pattern is thus stored inside out, minimum above maximum.
  const Bytes pattern = {0x14, 0,    1,    0,    0,    0,    0xF0, 0x23, 0x74, 0x49, 0xF0, 0x23,
                         0x74, 0x49, 0xF0, 0x23, 0x74, 0xC9, 0xF0, 0x23, 0x74, 0xC9, 0,    0};
  EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(), bytes.begin() + 100));
}

TEST(DocumentArchive, ListsOf65535OrMoreUseTheLongCount) {
  struct Case {
    int count;
    Bytes countBytes;
  };
  // Up to 65534 the count fits two bytes. 0xFFFF is the mark for the long form, so 65535 itself
  // already needs it: FF FF, then the count in four bytes, FF FF 00 00.
  const Case cases[] = {{65534, {0xFE, 0xFF}}, {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}}};
  for (const Case& c : cases) {
    DocumentContent content;
    for (int i = 0; i < c.count; ++i) AddPolyline(content.pattern, {{0, 0}, {1, 1}});
    const Bytes bytes = DocumentBytes(content);
    EXPECT_TRUE(std::equal(c.countBytes.begin(), c.countBytes.end(), bytes.begin() + 122))
        << c.count;
    const DocumentContent back = ReadContent(bytes);
    ASSERT_EQ(back.pattern.Count(), c.count);
    // The last element has the right id only if reading resumed at the correct offset after either
    // form of the count.
    EXPECT_EQ(back.pattern.GetAt(c.count - 1)->id, c.count);
    EXPECT_EQ(back.pattern.nextId, c.count + 1);
  }
}

// The parent owns the new block; the returned pointer is for filling it further. The cast holds
// because the member was created as TypeBlock.
model::CBlockEle* AddBlock(model::CBlockEle& parent) {
  auto block = parent.CreateMember(FullElementFactory(), model::TypeBlock, -1);
  return static_cast<model::CBlockEle*>(parent.AddMember(std::move(block)));
}

TEST(DocumentArchive, NestedBlocksKeepCountingClassIndices) {
  DocumentContent content;
  auto outer = content.pattern.CreateElement(model::TypeBlock, -1);
  auto& outerBlock = static_cast<model::CBlockEle&>(*outer);
  model::CBlockEle* inner = AddBlock(outerBlock);
  auto member = inner->CreateMember(FullElementFactory(), model::TypePoly, -1);
  member->points = {{0, 0}, {2, 3}};
  inner->AddMember(std::move(member));
  // The inner levels are filled before this move. It hands over ownership only, and `outer` must
  // not be used afterwards.
  content.pattern.AddElement(std::move(outer));
  AddPolyline(content.pattern, {{5, 5}, {6, 6}});

  const Bytes bytes = DocumentBytes(content);
  // Outer block: class 1, object 2; inner block 3; class CPolyEle 4, its object 5;
  // so the last polyline names its class as 0x8004. Its record is 58 bytes.
  ASSERT_GT(bytes.size(), 60u);
  // The two-byte tag stands right before the 58-byte record, hence 60 from the end. The high bit
  // marks a reference to a known class, and 0x8004 is stored low byte first as 04 80. Were the
  // blocks inside not counted, the index would come out lower.
  EXPECT_EQ(bytes[bytes.size() - 60], 0x04);
  EXPECT_EQ(bytes[bytes.size() - 59], 0x80);

  const DocumentContent back = ReadContent(bytes);
  ASSERT_EQ(back.pattern.Count(), 2);
  const auto* outerBack = dynamic_cast<const model::CBlockEle*>(back.pattern.GetAt(0));
  ASSERT_NE(outerBack, nullptr);
  ASSERT_EQ(outerBack->MemberCount(), 1);
  const auto* innerBack = dynamic_cast<const model::CBlockEle*>(outerBack->MemberAt(0));
  ASSERT_NE(innerBack, nullptr);
  ASSERT_EQ(innerBack->MemberCount(), 1);
  EXPECT_EQ(innerBack->MemberAt(0)->points, (model::CPointArray{{0, 0}, {2, 3}}));
  // Writing the result again also covers what is not compared one by one, such as ids, colours and
  // boxes.
  EXPECT_EQ(DocumentBytes(back), bytes);
}

TEST(DocumentArchive, OpenThenSaveIsByteForByte) {
  const fs::path dir = ScratchDir("round_trip");
  // Every class of the model, with a stored box that does not match the points.
  DocumentContent content;
  content.page.SetPaperName("Custom");
  content.page.sizeLock = 0;
  // A stale mark would be replaced by the page's on open; a saved file carries the page's.
  content.origin = content.page.PlotOrigin();
  for (int type : {3, 4, 5, 6, 7, 8, 9, 12}) {
    auto element = content.pattern.CreateElement(type, -1);
    element->points = {{1.5f, 2}, {4, 8.25f}, {0.1f, 0.3f}};
    element->color = 0x00123456u;
    element->lineType = 2;
    content.pattern.AddElement(std::move(element));
  }
  // The points of each element span only 0.1 to 4 and 0.3 to 8.25, so a load that worked the box
  // out anew could not arrive at -7 to 7. The boxes are set after the last AddElement so that
  // adding cannot change them again.
  content.pattern.GetAt(0)->bounds = {-7, -7, 7, 7};
  content.pattern.bounds = {-1, -2, 30, 40};
  const Bytes written = DocumentBytes(content);

  // The golden file is opened where it lies and only its copy is written to the scratch folder;
  // the second source is created when its turn comes.
  for (const fs::path& source : {DataFile("one_polyline.vlw"), dir / "every_class.vlw"}) {
    if (source.filename() == "every_class.vlw") WriteBytes(source, written);
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    ASSERT_TRUE(doc.OnOpenDocument(source.string())) << source;
    const fs::path copy = dir / ("copy_" + source.filename().string());
    ASSERT_TRUE(doc.DoSave(copy.string()));
    EXPECT_TRUE(MatchesGolden(FileBytes(copy), source));
    if (source.filename() == "every_class.vlw") {
      EXPECT_EQ(doc.Pattern().GetAt(0)->bounds, (model::FRect{-7, -7, 7, 7}))
          << "stored boxes are taken as they are";
      EXPECT_EQ(doc.Pattern().bounds, (model::FRect{-1, -2, 30, 40}));
      EXPECT_EQ(doc.Page().PaperName(), "Custom");
    }
  }
}

TEST(DocumentArchive, LargeDocumentSurvivesOpenAndSave) {
  // Large enough that the load hands back the consumed front of the file on the way.
  const fs::path dir = ScratchDir("large");
  DocumentContent content;
  for (int i = 0; i < 150'000; ++i) {
    const float x = static_cast<float>(i % 700);
    AddPolyline(content.pattern, {{x, 1}, {x + 1, 2}, {x, 3}});
  }
  const Bytes written = DocumentBytes(content);
  // A two-point record takes 58 bytes and a third point adds 8; with the two-byte tag that is 68
  // per element, so 150,000 of them give about 10.2 million bytes against a bound of 9,437,184.
  ASSERT_GT(written.size(), std::size_t{9} << 20);
  WriteBytes(dir / "large.vlw", written);

  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  ASSERT_TRUE(doc.OnOpenDocument((dir / "large.vlw").string()));
  ASSERT_TRUE(doc.DoSave((dir / "again.vlw").string()));
  EXPECT_TRUE(FileBytes(dir / "again.vlw") == written);
}

// Bytes of a document whose pattern list is `list` (count and objects).
Bytes WithList(const Bytes& list) {
  Bytes bytes = FileBytes(DataFile("one_polyline.vlw"));
  // Keeps origin, page and pattern header, and cuts the golden file just before its element count,
  // so `list` must begin with a count.
  bytes.resize(122);
  bytes.insert(bytes.end(), list.begin(), list.end());
  return bytes;
}

void Append(Bytes& bytes, std::initializer_list<int> values) {
  for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
}

void AppendText(Bytes& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// A block record up to its member count, which is 1.
void AppendBlockRecord(Bytes& bytes) {
  Append(bytes, {12, 0, 2, 0, 1, 0, 0, 0});  // type, layer, id
  bytes.insert(bytes.end(), 32, 0);          // line type, width, edit mark, colour, bounds
  Append(bytes, {0, 0, 1, 0, 0, 0});         // no points, next child id
  bytes.insert(bytes.end(), 16, 0);          // bounds again
  // The caller must append that member, or leave it out on purpose to make a damaged file.
  Append(bytes, {1, 0});                     // one member
}

Bytes NestedBlocks(int depth) {
  // One element, then the mark FF FF for a class not seen before, schema 0 and the length 9 of the
  // name that follows.
  Bytes list = {1, 0, 0xFF, 0xFF, 0, 0, 9, 0};
  AppendText(list, "CBlockEle");
  AppendBlockRecord(list);
  for (int i = 1; i < depth; ++i) {
    // 0x8001 refers back to class 1, CBlockEle. Each level adds 2 + 64 = 66 bytes, so a million
    // levels make about 66 MB. The innermost block announces a member that does not follow.
    Append(list, {0x01, 0x80});
    AppendBlockRecord(list);
  }
  return WithList(list);
}

TEST(DocumentArchive, DamagedFilesFailAsAWholeWithOneMessage) {
  const Bytes golden = FileBytes(DataFile("one_polyline.vlw"));
  struct Case {
    std::string name;
    Bytes bytes;
  };
  std::vector<Case> cases;
  // Nothing at all, a cut through the middle of the two-byte element count, and a file one byte
  // short.
  for (std::size_t size : {std::size_t{0}, std::size_t{123}, golden.size() - 1}) {
    cases.push_back({"truncated to " + std::to_string(size),
                     Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(size))});
  }
  Bytes unknown = {1, 0, 0xFF, 0xFF, 0, 0, 7, 0};
  AppendText(unknown, "CFooEle");
  cases.push_back({"unknown class", WithList(unknown)});
  // CPolyEle is a known class and its length is right, so only the schema number can cause the
  // refusal.
  Bytes schema = {1, 0, 0xFF, 0xFF, 1, 0, 8, 0};
  AppendText(schema, "CPolyEle");
  cases.push_back({"schema 1", WithList(schema)});
  cases.push_back({"count 0xFFFFFFFF", WithList({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})});
  // The tag 5 has no high bit and so points to an object, but no object has been read at that
  // point.
  cases.push_back({"back-reference not yet read", WithList({1, 0, 5, 0})});
  // A reader that recursed without limit would run out of stack here before it could report
  // anything.
  cases.push_back({"a million nested blocks", NestedBlocks(1'000'000)});

  const fs::path dir = ScratchDir("damaged");
  for (const Case& c : cases) {
    const fs::path path = dir / "damaged.vlw";
    WriteBytes(path, c.bytes);
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    // The document starts with an element and a path of its own, so a partial load or an early
    // reset would show in the checks below.
    AddPolyline(FixturePattern(doc), {{0, 0}, {1, 1}});
    doc.SetPathName("/before.vlw");
    EXPECT_FALSE(doc.OnOpenDocument(path.string())) << c.name;
    EXPECT_EQ(notifier.entries.size(), 1u) << c.name;
    EXPECT_EQ(doc.Pattern().Count(), 1) << c.name << ": nothing half-loaded";
    EXPECT_EQ(doc.Page(), PageBlock()) << c.name;
    EXPECT_EQ(doc.GetPathName(), "/before.vlw") << c.name;
  }
}

TEST(DocumentArchive, EveryTruncationOfAValidFileIsRefused) {
  const Bytes golden = FileBytes(DataFile("one_polyline.vlw"));
  for (std::size_t size = 0; size < golden.size(); ++size) {
    const Bytes prefix(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(size));
    // Goes through ReadContent rather than a document, so that the exception itself is seen; one
    // of another type fails the test too.
    EXPECT_THROW(ReadContent(prefix), model::ArchiveError) << size;
  }
}

}  // namespace
}  // namespace kerf::document
