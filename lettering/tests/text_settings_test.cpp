// The text dialog's settings record: layout, round trip, damaged files.
#include <gtest/gtest.h>

#include <vector>

#include "lettering/text_settings.h"
#include "lettering/text_settings_record.h"
#include "model/notifier.h"

namespace kerf::lettering {
namespace {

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

// The fixed part takes 88 bytes and ends with the four-byte text length at 84; the text follows
// without a terminator, so two letters make 90.
TEST(TextSettingsTest, TwoLetterTextIs90BytesAndRoundTrips) {
  const auto bytes = TextSettingsRecord::Serialize(Sample());
  ASSERT_EQ(bytes.size(), 90u);
  EXPECT_EQ(bytes[84], 2);  // text length
  EXPECT_EQ(bytes[88], 'A');
  EXPECT_EQ(bytes[89], 'B');
  EXPECT_EQ(bytes[4], 12);     // font height at the start of the font record
  // -12 in two's complement has the low byte 256 - 12 = 244, or 0xF4.
  EXPECT_EQ(bytes[76], 0xF4);  // angle -12

  TextSettings loaded;
  RecordingNotifier notifier;
  ASSERT_TRUE(TextSettingsRecord::Read(bytes, "text.esf", loaded, notifier));
  EXPECT_EQ(loaded, Sample());
  // Writing the loaded settings again must give the same bytes, which also catches a field that
  // equality might overlook.
  EXPECT_EQ(TextSettingsRecord::Serialize(loaded), bytes);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(TextSettingsTest, DamagedFilesKeepDefaults) {
  const auto good = TextSettingsRecord::Serialize(Sample());
  std::vector<std::uint8_t> hugeLength = good;
  hugeLength[84] = hugeLength[85] = hugeLength[86] = hugeLength[87] = 0xFF;
  // In order: an empty file, one cut inside the length field, one letter short of the stated two,
  // and a length far beyond the data.
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {}, {good.begin(), good.begin() + 87}, {good.begin(), good.end() - 1}, hugeLength};
  for (const auto& bytes : damaged) {
    TextSettings settings;
    RecordingNotifier notifier;
    EXPECT_FALSE(TextSettingsRecord::Read(bytes, "text.esf", settings, notifier)) << bytes.size();
    // A refused record must not leave some fields filled in.
    EXPECT_EQ(settings, TextSettings{});
    EXPECT_EQ(notifier.entries.size(), 1u);
  }
}

}  // namespace
}  // namespace kerf::lettering
