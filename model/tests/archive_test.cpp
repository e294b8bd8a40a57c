// The object archive: exact bytes of counts, strings and tagged element records, round
// trips of every model class, the reader's long forms and back-references, and damaged
// input, which must fail with ArchiveError and nothing worse.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "model/arc_ele.h"
#include "model/archive.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/curve_ele.h"
#include "model/ellipse_ele.h"
#include "model/poly_ele.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"
#include "model/shape_factory.h"

namespace kerf::model {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the archive from both sides: Builder assembles input byte by byte, while WriteAll and
// ReadAll run the real writer and reader. A list is a count followed by a tag for each object.
// Classes and objects draw their indices from one sequence starting at 1, so a first line takes
// class 1 and object 2. Apart from 0xFFFF for a new class, 0x7FFF for a long form and 0 for null,
// a tag with the top bit set names a class and one without it an object read earlier.
struct Builder {
  Bytes bytes;
  // Low byte first, whatever the byte order of the machine running the test: 0x8001 becomes 01 80.
  Builder& U16(std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  Builder& U32(std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<std::uint8_t>(v >> s));
    return *this;
  }
  // Stores the float's bit pattern, so 0.25 becomes 00 00 80 3E.
  Builder& F(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
  Builder& Text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Takes 6 bytes plus the name: the new-class tag, the schema and a 16-bit name length. The class
  // gets the next index, and the object that follows it the one after.
  Builder& NewClass(const std::string& name, std::uint16_t schema = 0) {
    return U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size())).Text(name);
  }
  // A base record of type `type` with no points and default attributes.
  Builder& EmptyRecord(std::uint16_t type, std::int32_t id = 1) {
    // The order is type, layer, id, line type, width, mark, colour, bounds and point count, 42
    // bytes in all. The bounds are inverted, minimum above maximum, as for a box that holds
    // nothing. The point count must stay last, because the damaged-input test cuts off the final
    // two bytes to replace it.
    U16(type).U16(2).U32(static_cast<std::uint32_t>(id)).U32(0).F(0.25f).U32(0).U32(0);
    return F(999999).F(999999).F(-999999).F(-999999).U16(0);
  }
};

ShapeFactory factory;

std::vector<std::unique_ptr<CElement>> ReadAll(const Bytes& bytes) {
  ArchiveReader reader(bytes, factory);
  auto list = reader.ReadList();
  // Bytes left over fail the test too, so a record read too short cannot go unnoticed. The list
  // returned can be shorter than the stored count, since nulls are skipped.
  EXPECT_TRUE(reader.AtEnd());
  return list;
}

Bytes WriteAll(std::span<const std::unique_ptr<CElement>> list) {
  ArchiveWriter writer;
  writer.WriteList(list);
  return writer.TakeBytes();
}

std::unique_ptr<CElement> Line(int id) {
  auto poly = std::make_unique<CPolyEle>();
  poly->points = {{0, 0}, {1, 0}};
  poly->id = id;
  // The writer stores `bounds` as it finds them, so they must be worked out here to give the 0, 0,
  // 1, 0 that the worked example expects.
  poly->RecalcBounds();
  return poly;
}

// Looks up each class by name and by type code and checks that both ways lead to the same class,
// that CreateEmpty keeps the class, and that a new element has id -1. The name must match in full:
// "CPolyEl", one letter short, gives null.
TEST(ShapeFactory, NamesAndTypeCodesAgree) {
  const struct {
    const char* name;
    int type;
  } classes[] = {{"CPolyEle", 3},   {"CRectEle", 4}, {"CRoundEle", 5},   {"CCurveEle", 6},
                 {"CCircleEle", 7}, {"CArcEle", 8},  {"CEllipseEle", 9}, {"CBlockEle", 12}};
  for (const auto& c : classes) {
    const auto byName = factory.CreateByName(c.name);
    const auto byType = factory.CreateByType(c.type);
    // Stops the test here on a null, which the lines below would dereference.
    ASSERT_TRUE(byName && byType) << c.name;
    EXPECT_EQ(byName->type, c.type);
    EXPECT_STREQ(byType->ClassName(), c.name);
    EXPECT_STREQ(byType->CreateEmpty()->ClassName(), c.name);
    EXPECT_EQ(byType->id, -1);
  }
  EXPECT_EQ(factory.CreateByName("CElement")->type, TypeElement);
  EXPECT_EQ(factory.CreateByType(TypeElement), nullptr);  // the bare element only by name
  EXPECT_EQ(factory.CreateByName("CPolyEl"), nullptr);
}

TEST(Archive, ElementRecordOfTheWorkedExample) {
  std::vector<std::unique_ptr<CElement>> list;
  list.push_back(Line(1));
  list.push_back(Line(2));
  const Bytes record = {
      0x03, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // type layer id lt
      0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // width mark colour
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // bounds 0, 0,
      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,                          //        1, 0
      0x02, 0x00,                                                              // count
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // (0, 0)
      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00};                         // (1, 0)
  // Count 2, then the new-class tag, schema 0, name length 8 and the name.
  Bytes expected = {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x08, 0x00,
                    'C',  'P',  'o',  'l',  'y',  'E',  'l',  'e'};
  expected.insert(expected.end(), record.begin(), record.end());
  // The second line refers back to class 1 as 0x8001 instead of repeating the name.
  expected.insert(expected.end(), {0x01, 0x80});
  expected.insert(expected.end(), record.begin(), record.end());
  // The id follows the 2-byte type and the 2-byte layer, hence offset 4 into the last record.
  expected[expected.size() - record.size() + 4] = 0x02;  // the second line's id
  EXPECT_EQ(WriteAll(list), expected);
}

TEST(Archive, CountsAndStrings) {
  struct CountCase {
    std::uint32_t count;
    Bytes bytes;
  };
  // A count up to 0xFFFE takes two bytes. 0xFFFF announces a 32-bit count, so the value 0xFFFF
  // itself already needs the six-byte form.
  const CountCase counts[] = {{0, {0, 0}},
                              {0xFFFE, {0xFE, 0xFF}},
                              {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
                              {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}}};
  for (const CountCase& c : counts) {
    ArchiveWriter w;
    w.WriteCount(c.count);
    EXPECT_EQ(w.Bytes(), c.bytes) << c.count;
    ArchiveReader r(w.Bytes(), factory);
    EXPECT_EQ(r.ReadCount(), c.count);
  }

  struct StringCase {
    std::size_t length;
    Bytes prefix;
  };
  // Lengths below 255 take one byte. From 255 on, 0xFF leads to a 16-bit length, which serves up
  // to 0xFFFD; from 0xFFFE on, 0xFFFF in that place leads to a 32-bit length. The cases sit on
  // both sides of each switch.
  const StringCase strings[] = {{0, {0}},
                                {254, {254}},
                                {255, {0xFF, 0xFF, 0x00}},
                                {0xFFFD, {0xFF, 0xFD, 0xFF}},
                                {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}}};
  for (const StringCase& c : strings) {
    const std::string text(c.length, 'x');
    ArchiveWriter w;
    w.WriteString(text);
    const Bytes& out = w.Bytes();
    // Must hold before the prefix is cut out below, or the range could run past the end.
    ASSERT_EQ(out.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(c.prefix.size())), c.prefix);
    ArchiveReader r(out, factory);
    EXPECT_EQ(r.ReadString(), text);
  }
}

TEST(Archive, ListOf65535UsesTheLongCount) {
  std::vector<std::unique_ptr<CElement>> nulls(0xFFFF);
  const Bytes bytes = WriteAll(nulls);
  // Six bytes of count and a two-byte zero tag for each null: 6 + 131070 = 131076.
  ASSERT_EQ(bytes.size(), 6u + 2u * 0xFFFF);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
  EXPECT_TRUE(ReadAll(bytes).empty());  // null objects are skipped
}

// A writer with a sink hands the same bytes on in pieces (several for a list of a few
// megabytes), and after the sink fails it hands on nothing more and says so.
TEST(Archive, WriterWithASinkHandsOnTheSameBytes) {
  std::vector<std::unique_ptr<CElement>> lines;
  // Each line after the first takes 60 bytes, a 2-byte tag and a 58-byte record, which makes about
  // 3.6 million bytes.
  for (int id = 1; id <= 60000; ++id) lines.push_back(Line(id));
  Bytes pieces;
  int calls = 0;
  ArchiveWriter streamed([&](std::span<const std::uint8_t> piece) {
    pieces.insert(pieces.end(), piece.begin(), piece.end());
    ++calls;
    return true;
  });
  streamed.WriteList(lines);
  // Flush hands on what the writer still holds, so it has to come before the pieces are compared.
  EXPECT_TRUE(streamed.Flush());
  EXPECT_EQ(pieces, WriteAll(lines));
  EXPECT_GT(calls, 2);

  calls = 0;
  ArchiveWriter failing([&](std::span<const std::uint8_t>) {
    ++calls;
    return false;
  });
  failing.WriteList(lines);
  EXPECT_FALSE(failing.Flush());
  // The one call is the one that failed: neither the rest of the list nor Flush reaches the sink
  // again.
  EXPECT_EQ(calls, 1);
}

TEST(Archive, EveryClassRoundTripsWithStoredBoundsAndStep) {
  std::vector<std::unique_ptr<CElement>> list;
  // The factory makes the bare element by name only, so this entry loads only if the reader goes
  // by the class name.
  list.push_back(std::make_unique<CElement>());
  list.push_back(Line(3));
  auto rect = std::make_unique<CRectEle>();
  rect->points = RectCorners({1, 2}, {3, 4});
  rect->bounds = {-5, -5, 50, 50};  // not the points' box: kept as stored
  list.push_back(std::move(rect));
  auto round = std::make_unique<CRoundEle>();
  round->radius = 0.7f;
  list.push_back(std::move(round));
  auto curve = std::make_unique<CCurveEle>();
  curve->points = {{0, 0}, {1, 1}, {2, 0}};
  curve->step = 0.2f;
  list.push_back(std::move(curve));
  auto circle = std::make_unique<CCircleEle>();
  circle->SetCentre(1, 2);
  circle->SetRadius(3);
  circle->layer = ImageLayer;
  circle->lineType = 3;
  circle->width = 2.5f;
  circle->color = 0x00FF8040;
  list.push_back(std::move(circle));
  auto arc = std::make_unique<CArcEle>();
  arc->radius = 1;
  arc->startAngle = 10;
  arc->endAngle = 200;
  list.push_back(std::move(arc));
  auto ellipse = std::make_unique<CEllipseEle>();
  ellipse->radiusX = 2;
  ellipse->radiusY = 1;
  ellipse->rotation = 0.5f;
  list.push_back(std::move(ellipse));

  const Bytes bytes = WriteAll(list);
  const auto loaded = ReadAll(bytes);
  ASSERT_EQ(loaded.size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_STREQ(loaded[i]->ClassName(), list[i]->ClassName());
    EXPECT_EQ(loaded[i]->type, list[i]->type);
  }
  // Writing the loaded list again compares every stored field at once, including those not checked
  // one by one below.
  EXPECT_EQ(WriteAll(loaded), bytes);
  // The indices follow the order of the pushes above: 2 is the rectangle, 4 the curve, 5 the
  // circle and 7 the ellipse. A new element belongs at the end, or these must move.
  EXPECT_EQ(loaded[2]->bounds, (FRect{-5, -5, 50, 50}));
  EXPECT_FLOAT_EQ(static_cast<const CCurveEle&>(*loaded[4]).GetStep(), 0.2f);
  EXPECT_EQ(loaded[5]->color, 0x00FF8040u);
  EXPECT_EQ(loaded[5]->layer, ImageLayer);
  EXPECT_FLOAT_EQ(static_cast<const CEllipseEle&>(*loaded[7]).rotation, 0.5f);
}

TEST(Archive, NestedBlocksKeepCountingIndices) {
  auto inner = std::make_unique<CBlockEle>();
  inner->AddMember(std::make_unique<CPolyEle>());
  inner->AddMember(std::make_unique<CCircleEle>());
  auto outer = std::make_unique<CBlockEle>();
  outer->AddMember(std::make_unique<CPolyEle>());
  outer->AddMember(std::move(inner));
  outer->nextChildId = 42;
  std::vector<std::unique_ptr<CElement>> list;
  list.push_back(std::move(outer));
  list.push_back(std::make_unique<CPolyEle>());
  const Bytes bytes = WriteAll(list);

  // Indices: outer class 1, outer 2, poly class 3, poly 4, inner 5, poly 6, circle class 7.
  auto tagAt = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  // `base` is a record without points. A block adds 4 bytes for nextChildId and 16 for four
  // floats, 62 in all, and its member count follows.
  const std::size_t base = 42, block = base + 4 + 16;
  std::size_t at = 2;
  EXPECT_EQ(tagAt(at), 0xFFFF);  // outer: new class "CBlockEle"
  // Skips the 6-byte class header, the 9 letters of "CBlockEle" and the block's own fields: 2 + 77
  // = 79.
  at += 6 + 9 + block;
  EXPECT_EQ(tagAt(at), 2);  // its member count
  at += 2;
  EXPECT_EQ(tagAt(at), 0xFFFF);  // poly: new class
  at += 6 + 8 + base;
  EXPECT_EQ(tagAt(at), 0x8001);  // inner block
  // Skips the tag, the inner block's fields and its member count.
  at += 2 + block + 2;
  EXPECT_EQ(tagAt(at), 0x8003);  // inner poly
  at += 2 + base;
  EXPECT_EQ(tagAt(at), 0xFFFF);  // circle: new class
  // The last 4 bytes are the circle's radius, which follows its base record.
  at += 6 + 10 + base + 4;
  EXPECT_EQ(tagAt(at), 0x8003);  // the second top-level poly
  // The steps must use up the whole output: 309 + 2 + 42 = 353 bytes.
  EXPECT_EQ(at + 2 + base, bytes.size());

  const auto loaded = ReadAll(bytes);
  ASSERT_EQ(loaded.size(), 2u);
  const auto& readOuter = static_cast<const CBlockEle&>(*loaded[0]);
  EXPECT_EQ(readOuter.nextChildId, 42);
  ASSERT_EQ(readOuter.MemberCount(), 2);
  const auto* readInner = dynamic_cast<const CBlockEle*>(readOuter.MemberAt(1));
  ASSERT_NE(readInner, nullptr);
  EXPECT_STREQ(readInner->MemberAt(1)->ClassName(), "CCircleEle");
}

TEST(Archive, ReaderAcceptsLongFormsAndBackReferences) {
  Builder b;
  b.U16(5);
  b.NewClass("CPolyEle").EmptyRecord(3, 7);         // class 1, object 2
  // In the long form the class mark is the top bit of the 32-bit value, so 0x80000001 means class
  // 1, just as 0x8001 does in the short form.
  b.U16(0x7FFF).U32(0x80000001).EmptyRecord(3, 8);  // object 3, long class form
  b.U16(0x7FFF).U32(2);                             // long back-reference to object 2
  b.U16(3);                                         // short back-reference to object 3
  b.U16(0);                                         // null
  const auto loaded = ReadAll(b.bytes);
  // Five entries were announced, but the null leaves no element.
  ASSERT_EQ(loaded.size(), 4u);
  const int ids[] = {7, 8, 7, 8};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(loaded[static_cast<std::size_t>(i)]->ClassName(), "CPolyEle");
    EXPECT_EQ(loaded[static_cast<std::size_t>(i)]->id, ids[i]);
  }
  EXPECT_NE(loaded[0].get(), loaded[2].get());  // a copy, never shared
}

TEST(Archive, TheClassDecidesTheType) {
  Builder b;
  // The record claims to be a circle while its class is CPolyEle; the type field must not win over
  // the class.
  b.U16(1).NewClass("CPolyEle").EmptyRecord(TypeCircle);
  const auto loaded = ReadAll(b.bytes);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->type, TypePoly);
}

// Fails with ArchiveError whose message names the problem (`says`, when given).
void ExpectDamaged(const Bytes& bytes, const std::string& why, const std::string& says = "") {
  ArchiveReader reader(bytes, factory);
  // Only ArchiveError is caught. Any other exception leaves the helper and fails the test, so a
  // bad_alloc or a length_error does not pass as a clean refusal.
  try {
    reader.ReadList();
    ADD_FAILURE() << "accepted: " << why;
  } catch (const ArchiveError& error) {
    EXPECT_NE(std::string(error.what()).find(says), std::string::npos)
        << why << ": " << error.what();
  }
}

TEST(Archive, DamagedInputFailsCleanly) {
  struct Case {
    std::string why;
    Bytes bytes;
    std::string says = "";
  };
  std::vector<Case> cases;
  cases.push_back(
      {"unknown class", Builder().U16(1).NewClass("CWidget").EmptyRecord(3).bytes, "CWidget"});
  cases.push_back({"empty class name", Builder().U16(1).NewClass("").bytes});
  cases.push_back(
      {"schema 1", Builder().U16(1).NewClass("CPolyEle", 1).EmptyRecord(3).bytes, "schema"});
  // Tag 5 asks for object 5 when nothing has been read yet.
  cases.push_back(
      {"back-reference to unread object", Builder().U16(1).U16(5).bytes, "not read before"});
  // The poly takes class 1 and object 2, so tag 1 points at a class where an object is due. The
  // 0x8002 case below is the reverse: it names object 2 as a class.
  cases.push_back({"back-reference to a class",
                   Builder().U16(2).NewClass("CPolyEle").EmptyRecord(3).U16(1).bytes});
  cases.push_back({"class reference to unread class", Builder().U16(1).U16(0x8004).bytes});
  cases.push_back({"class reference to an object",
                   Builder().U16(2).NewClass("CPolyEle").EmptyRecord(3).U16(0x8002).bytes});
  cases.push_back(
      {"long class reference to unread class", Builder().U16(1).U16(0x7FFF).U32(0x80000009).bytes});
  // Only one null follows the huge count, so the reader must stop at the end of the input and say
  // so.
  cases.push_back(
      {"count 0xFFFFFFFF", Builder().U16(0xFFFF).U32(0xFFFFFFFF).U16(0).bytes, "ends too early"});
  Builder manyPoints;
  manyPoints.U16(1).NewClass("CPolyEle").EmptyRecord(3);
  // Cuts off the record's zero point count; the long count put in its place promises 0x7FFFFFFF
  // points, but only one follows.
  manyPoints.bytes.resize(manyPoints.bytes.size() - 2);
  manyPoints.U16(0xFFFF).U32(0x7FFFFFFF).F(1).F(2);
  cases.push_back({"point count beyond the input", manyPoints.bytes});
  for (const Case& c : cases) ExpectDamaged(c.bytes, c.why, c.says);

  // Every truncation of a valid list fails, wherever it falls.
  std::vector<std::unique_ptr<CElement>> list;
  // A block with a line inside, followed by an arc, lets the cuts fall in class names, nested
  // records, points and the fields of derived classes.
  auto block = std::make_unique<CBlockEle>();
  block->AddMember(Line(1));
  list.push_back(std::move(block));
  list.push_back(std::make_unique<CArcEle>());
  const Bytes good = WriteAll(list);
  // Runs from empty input to one byte short; the full length is left out because it is valid.
  for (std::size_t n = 0; n < good.size(); ++n) {
    ExpectDamaged(Bytes(good.begin(), good.begin() + static_cast<long>(n)),
                  "truncated to " + std::to_string(n));
  }
}

TEST(Archive, DeepNestingIsRefused) {
  // Blocks nested far deeper than the limit; the reader must stop long before the end.
  Builder b;
  b.U16(1).NewClass("CBlockEle");
  for (int level = 0; level < 100000; ++level) {
    if (level > 0) b.U16(0x8001);
    // Each block announces one member, which the next round supplies. The innermost one's member
    // never comes, so the expected message also shows that the depth limit struck before the end
    // of the input.
    b.EmptyRecord(TypeBlock).U32(1).F(0).F(0).F(0).F(0).U16(1);
  }
  ExpectDamaged(b.bytes, "nested 100000 deep", "nested too deeply");

  // Exactly at the limit is still fine.
  Builder ok;
  ok.U16(1).NewClass("CBlockEle");
  for (int level = 0; level < MaxArchiveDepth; ++level) {
    if (level > 0) ok.U16(0x8001);
    // The innermost block announces no members, which makes exactly MaxArchiveDepth blocks and a
    // complete input.
    ok.EmptyRecord(TypeBlock).U32(1).F(0).F(0).F(0).F(0).U16(level + 1 < MaxArchiveDepth ? 1 : 0);
  }
  EXPECT_EQ(ReadAll(ok.bytes).size(), 1u);
}

TEST(Archive, BackReferencesCannotMultiplyWithoutBound) {
  // Block k holds two back-references to block k - 1, so each level doubles the copies:
  // 60 levels would be 2^60 elements.
  Builder b;
  const int levels = 60;
  b.U16(static_cast<std::uint16_t>(levels)).NewClass("CBlockEle");
  b.EmptyRecord(TypeBlock).U32(1).F(0).F(0).F(0).F(0).U16(0);  // object 2
  std::uint16_t previous = 2;
  std::uint16_t next = 3;
  for (int level = 1; level < levels; ++level) {
    b.U16(0x8001).EmptyRecord(TypeBlock).U32(1).F(0).F(0).F(0).F(0);
    // Two members, both references to the block before. Counting itself, a block stands for 1, 3,
    // 7, 15 elements and so on, from an input of only about 4 KB.
    b.U16(2).U16(previous).U16(previous);
    // Each block read takes one new index, as its class is already known: level 1 is object 3 and
    // refers to 2, level 2 is object 4 and refers to 3.
    previous = next++;
  }
  ExpectDamaged(b.bytes, "doubling back-references", "Too many references");

  // A reference to a block that is still being read copies what was read so far.
  Builder self;
  self.U16(1).NewClass("CBlockEle").EmptyRecord(TypeBlock).U32(1).F(0).F(0).F(0).F(0);
  // The single member refers to object 2, the block that holds it. No member has been read at that
  // moment, so the copy ends there instead of containing itself without end.
  self.U16(1).U16(2);
  const auto loaded = ReadAll(self.bytes);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(static_cast<const CBlockEle&>(*loaded[0]).MemberCount(), 1);
}

}  // namespace
}  // namespace kerf::model
