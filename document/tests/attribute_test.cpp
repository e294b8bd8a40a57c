// The attribute defaults record: the new file's exact bytes, round trip, the rules for
// short and long files, and a file that cannot be saved.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "document/attribute.h"
#include "model/notifier.h"
#include "model/record_io.h"

namespace kerf::document {
namespace {

namespace fs = std::filesystem;

class AttributeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::path(KERF_TEST_TMP) / "attribute_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(home_);
    fs::create_directories(home_ / "Config");
    ::setenv("KERFSTUDIO_HOME", home_.c_str(), 1);
  }
  fs::path File() const { return home_ / "Config" / "attribute.esf"; }
  void WriteFile(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(File(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  static float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    float value = 0;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
  }

  fs::path home_;
  RecordingNotifier notifier_;
};

TEST_F(AttributeTest, NewRecordIsThe158BytesOfTheLayout) {
  ASSERT_TRUE(CAttribute().Save(notifier_));
  const auto bytes = *model::ReadRecordFile(File().string());
  ASSERT_EQ(bytes.size(), 158u);
  EXPECT_EQ(FloatAt(bytes, 8), 0.5f);
  EXPECT_EQ(FloatAt(bytes, 12), 0.5f);
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(FloatAt(bytes, 22), 0.25f);
  EXPECT_EQ(bytes[26], 2);
  EXPECT_EQ(bytes[34], 12);        // font height
  EXPECT_EQ(bytes[34 + 23], 134);  // character set
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[34 + 28])), "MS Sans Serif");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[94])), "English.ini");
  EXPECT_TRUE(std::all_of(bytes.begin() + 94 + 11, bytes.end(), [](auto b) { return b == 0; }));
}

TEST_F(AttributeTest, ChangingTheWidthChangesOnlyItsFourBytes) {
  CAttribute attribute;
  const auto before = attribute.Serialize();
  attribute.width = 1.0f;
  const auto after = attribute.Serialize();
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i < 22 || i >= 26) {
      EXPECT_EQ(before[i], after[i]) << i;
    }
  }
  EXPECT_EQ(FloatAt(after, 22), 1.0f);
}

TEST_F(AttributeTest, StoredRecordRoundTripsByteForByte) {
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
  stored.font.lfFaceName[20] = 'x';  // bytes after the terminator survive
  ASSERT_TRUE(stored.SetLanguageFile("Chinese.ini"));
  ASSERT_TRUE(stored.Save(notifier_));

  CAttribute loaded;
  ASSERT_TRUE(loaded.Load(notifier_));
  EXPECT_EQ(loaded, stored);
  EXPECT_EQ(loaded.Serialize(), *model::ReadRecordFile(File().string()));
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(AttributeTest, ShortLongAndEmptyFiles) {
  CAttribute source;
  source.color = 0x11223344;
  source.viewGrid = 1;
  source.SetLanguageFile("Chinese.ini");
  auto full = source.Serialize();
  auto overlong = full;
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
    WriteFile(c.bytes);
    CAttribute attribute;
    RecordingNotifier notifier;
    EXPECT_EQ(attribute.Load(notifier), c.loaded) << c.what;
    EXPECT_EQ(attribute.viewGrid, c.viewGrid) << c.what;
    EXPECT_EQ(attribute.color, c.color) << c.what;
    EXPECT_EQ(attribute.LanguageFileName(), c.language) << c.what;
    EXPECT_EQ(notifier.entries.size(), c.warnings) << c.what;
  }
}

TEST_F(AttributeTest, MissingFileKeepsValuesInMemory) {
  CAttribute attribute;
  attribute.viewGrid = 1;
  EXPECT_FALSE(attribute.Load(notifier_));
  EXPECT_EQ(attribute.viewGrid, 1);
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(AttributeTest, UnsavableFileShowsTheMessageAndKeepsTheOldFile) {
  CAttribute attribute;
  ASSERT_TRUE(attribute.Save(notifier_));
  const auto before = model::ReadRecordFile(File().string());
  fs::permissions(File(), fs::perms::owner_read);
  attribute.width = 2.0f;
  EXPECT_FALSE(attribute.Save(notifier_));
  EXPECT_FALSE(attribute.Save(notifier_));
  ASSERT_EQ(notifier_.entries.size(), 2u);  // once per attempt
  EXPECT_EQ(notifier_.entries[0].text, "attribute failed to save\n Can the file read only?");
  EXPECT_EQ(model::ReadRecordFile(File().string()), before);
  EXPECT_EQ(attribute.width, 2.0f);

  // A Config that cannot become a folder (a file stands in its way).
  fs::remove_all(home_ / "Config");
  std::ofstream(home_ / "Config") << "not a folder";
  EXPECT_FALSE(attribute.Save(notifier_));
  EXPECT_EQ(notifier_.entries.size(), 3u);
}

TEST_F(AttributeTest, SavingCreatesTheMissingSettingsFolder) {
  fs::remove_all(home_);  // a new user: not even the user folder exists yet
  CAttribute attribute;
  attribute.viewGrid = 1;
  ASSERT_TRUE(attribute.Save(notifier_));
  CAttribute loaded;
  ASSERT_TRUE(loaded.Load(notifier_));
  EXPECT_EQ(loaded.viewGrid, 1);
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(AttributeTest, LanguageFileNameLimits) {
  CAttribute attribute;
  EXPECT_TRUE(attribute.SetLanguageFile(std::string(63, 'a')));
  EXPECT_FALSE(attribute.SetLanguageFile(std::string(64, 'a')));
  EXPECT_FALSE(attribute.SetLanguageFile(""));
  EXPECT_FALSE(attribute.SetLanguageFile("../x.ini"));
  EXPECT_EQ(attribute.LanguageFileName(), std::string(63, 'a'));
}

}  // namespace
}  // namespace kerf::document
