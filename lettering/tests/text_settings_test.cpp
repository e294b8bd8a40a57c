// The text dialog's settings record: layout, round trip, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lettering/text_settings.h"
#include "model/notifier.h"
#include "model/record_io.h"
#include "testing/test_files.h"

namespace kerf::lettering {
namespace {

namespace fs = std::filesystem;

fs::path Scratch(const char* name) {
  return kerf::testing::ScratchPath("text_settings_test", name);
}

TextSettings Sample() {
  TextSettings settings;
  settings.color = 0x000000FF;
  settings.font = DefaultTextFont();
  settings.ratio = 1;
  settings.height = 2.5f;
  settings.angle = -12;
  settings.layer = 1;
  settings.text = "AB";
  return settings;
}

TEST(TextSettingsTest, TwoLetterTextIs90BytesAndRoundTrips) {
  const auto bytes = Sample().Serialize();
  ASSERT_EQ(bytes.size(), 90u);
  EXPECT_EQ(bytes[84], 2);  // text length
  EXPECT_EQ(bytes[88], 'A');
  EXPECT_EQ(bytes[89], 'B');
  EXPECT_EQ(bytes[4], 12);     // font height at the start of the font record
  EXPECT_EQ(bytes[76], 0xF4);  // angle -12

  const fs::path path = Scratch("text.esf");
  ASSERT_TRUE(Sample().SaveTo(path.string()));
  TextSettings loaded;
  RecordingNotifier notifier;
  ASSERT_TRUE(loaded.LoadFrom(path.string(), notifier));
  EXPECT_EQ(loaded, Sample());
  EXPECT_EQ(loaded.Serialize(), bytes);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(TextSettingsTest, DamagedFilesKeepDefaults) {
  const auto good = Sample().Serialize();
  std::vector<std::uint8_t> hugeLength = good;
  hugeLength[84] = hugeLength[85] = hugeLength[86] = hugeLength[87] = 0xFF;
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {}, {good.begin(), good.begin() + 87}, {good.begin(), good.end() - 1}, hugeLength};
  for (const auto& bytes : damaged) {
    const fs::path path = Scratch("bad.esf");
    kerf::testing::WriteBytes(path, bytes);
    TextSettings settings;
    RecordingNotifier notifier;
    EXPECT_FALSE(settings.LoadFrom(path.string(), notifier)) << bytes.size();
    EXPECT_EQ(settings, TextSettings{});
    EXPECT_EQ(notifier.entries.size(), 1u);
  }
  TextSettings settings;
  RecordingNotifier notifier;
  EXPECT_FALSE(settings.LoadFrom(Scratch("missing.esf").string(), notifier));
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(TextSettingsTest, UnwritableFileKeepsOldOne) {
  const fs::path path = Scratch("locked.esf");
  ASSERT_TRUE(Sample().SaveTo(path.string()));
  fs::permissions(path, fs::perms::owner_read);
  TextSettings changed = Sample();
  changed.text = "changed";
  EXPECT_FALSE(changed.SaveTo(path.string()));
  EXPECT_EQ(model::ReadRecordFile(path.string()), Sample().Serialize());
}

}  // namespace
}  // namespace kerf::lettering
