// The attribute defaults record: the new record's exact bytes, round trip and the rules
// for short and long files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/attribute.h"
#include "document/attribute_record.h"
#include "model/notifier.h"

namespace kerf::document {
namespace {

// Checks the attribute defaults as a fixed byte layout, in which fields sit at set offsets
// whatever their alignment. FloatAt copies four bytes out, because an offset such as 22 is not a
// multiple of four and a direct float access would not be valid there. The tests pin the new
// record's bytes, then change, reload and cut records to show which fields follow.
float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  float value = 0;
  std::memcpy(&value, &bytes[offset], 4);
  return value;
}

TEST(AttributeTest, NewRecordIsThe158BytesOfTheLayout) {
  const auto bytes = AttributeRecord::Serialize(CAttribute());
  ASSERT_EQ(bytes.size(), 158u);
  EXPECT_EQ(FloatAt(bytes, 8), 0.5f);
  EXPECT_EQ(FloatAt(bytes, 12), 0.5f);
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(FloatAt(bytes, 22), 0.25f);
  EXPECT_EQ(bytes[26], 2);
  // The font block starts at 34 and the language name at 94, which leaves the font 60 bytes. The
  // name field takes the last 64, and 94 + 64 = 158.
  EXPECT_EQ(bytes[34], 12);        // font height
  EXPECT_EQ(bytes[34 + 23], 134);  // character set
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[34 + 28])), "MS Sans Serif");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[94])), "English.ini");
  // The name has 11 characters, so its terminator and the unused rest of the field must be zero.
  EXPECT_TRUE(std::all_of(bytes.begin() + 94 + 11, bytes.end(), [](auto b) { return b == 0; }));
}

TEST(AttributeTest, ChangingTheWidthChangesOnlyItsFourBytes) {
  CAttribute attribute;
  const auto before = AttributeRecord::Serialize(attribute);
  attribute.width = 1.0f;
  const auto after = AttributeRecord::Serialize(attribute);
  for (std::size_t i = 0; i < before.size(); ++i) {
    // The width is the float at 22 to 25; a difference outside that range would mean that fields
    // had shifted.
    if (i < 22 || i >= 26) {
      EXPECT_EQ(before[i], after[i]) << i;
    }
  }
  EXPECT_EQ(FloatAt(after, 22), 1.0f);
}

TEST(AttributeTest, StoredRecordRoundTripsByteForByte) {
  CAttribute stored;
  stored.showAttributeBar = 1;
  stored.gridType = 1;
  stored.viewGrid = 1;
  stored.gridX = 0.7f;
  stored.reserved = 0x1234;
  stored.lineType = 3;
  stored.layer = -2;
  stored.color = 0x00FF8040;
  stored.font.SetFaceName("SimSun");
  // The name ends at index 6, so index 20 lies in the unused tail. The whole array has to be
  // stored, not just the text up to the terminator.
  stored.font.lfFaceName[20] = 'x';  // bytes after the terminator survive
  ASSERT_TRUE(stored.SetLanguageFile("Chinese.ini"));
  const auto bytes = AttributeRecord::Serialize(stored);

  CAttribute loaded;
  RecordingNotifier notifier;
  ASSERT_TRUE(AttributeRecord::Read(bytes, "attribute.esf", loaded, notifier));
  EXPECT_EQ(loaded, stored);
  EXPECT_EQ(AttributeRecord::Serialize(loaded), bytes);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(AttributeTest, ShortLongAndEmptyFiles) {
  CAttribute source;
  source.color = 0x11223344;
  source.viewGrid = 1;
  source.SetLanguageFile("Chinese.ini");
  auto full = AttributeRecord::Serialize(source);
  auto overlong = full;
  // Bytes past the 158 of the record are ignored without a warning, as the last case expects.
  overlong.resize(400, 0xEE);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool loaded;
    std::uint16_t viewGrid;
    std::uint32_t color;
    std::string language;
    std::size_t warnings;
  };
  // The shortest accepted file has 30 bytes. Below that the call returns false and the defaults
  // stay; from 30 up to the full size the fields reached are taken, with one warning. The colour
  // starts at 30, low byte first, so 32 bytes supply 44 33 and give 0x3344.
  const std::vector<Case> cases = {
      {"empty", {}, false, 0, 0, "English.ini", 1},
      {"29 bytes", {full.begin(), full.begin() + 29}, false, 0, 0, "English.ini", 1},
      {"30 bytes", {full.begin(), full.begin() + 30}, true, 1, 0, "English.ini", 1},
      // two bytes of the colour: its low half changes, the high half stays
      {"32 bytes", {full.begin(), full.begin() + 32}, true, 1, 0x3344, "English.ini", 1},
      // the name reaches "Chi": the rest of "English.ini" stays behind it
      {"97 bytes", {full.begin(), full.begin() + 97}, true, 1, 0x11223344, "Chilish.ini", 1},
      {"overlong", overlong, true, 1, 0x11223344, "Chinese.ini", 0},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, since a short file leaves the fields it does not reach at
    // their previous values.
    CAttribute attribute;
    RecordingNotifier notifier;
    EXPECT_EQ(AttributeRecord::Read(c.bytes, "attribute.esf", attribute, notifier), c.loaded)
        << c.what;
    EXPECT_EQ(attribute.viewGrid, c.viewGrid) << c.what;
    EXPECT_EQ(attribute.color, c.color) << c.what;
    EXPECT_EQ(attribute.LanguageFileName(), c.language) << c.what;
    EXPECT_EQ(notifier.entries.size(), c.warnings) << c.what;
  }
}

TEST(AttributeTest, LanguageFileNameLimits) {
  CAttribute attribute;
  // 63 characters and the terminator fill the 64-byte field exactly. The refused names after it,
  // too long, empty or with a directory part, must leave this one in place.
  EXPECT_TRUE(attribute.SetLanguageFile(std::string(63, 'a')));
  EXPECT_FALSE(attribute.SetLanguageFile(std::string(64, 'a')));
  EXPECT_FALSE(attribute.SetLanguageFile(""));
  EXPECT_FALSE(attribute.SetLanguageFile("../x.ini"));
  EXPECT_EQ(attribute.LanguageFileName(), std::string(63, 'a'));
}

}  // namespace
}  // namespace kerf::document
