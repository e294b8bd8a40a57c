// The autosave interval record: four bytes of seconds, a short file giving 2 minutes with a
// warning, and stored values outside the limits brought inside them.
#include "document/autosave_record.h"

#include <gtest/gtest.h>

#include "model/notifier.h"

namespace kerf::document {
namespace {

TEST(AutosaveSettingsTest, StoredIntervalsAndDamagedFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loaded;
    std::int32_t seconds;
    std::size_t warnings;
  };
  const Case cases[] = {
      {"five minutes", std::string("\x2c\x01\x00\x00", 4), true, 300, 0},
      {"off", std::string(4, '\0'), true, 0, 0},
      {"negative reads as off", "\xff\xff\xff\xff", true, 0, 0},
      {"a year is a day", std::string("\x00\xe0\xdb\x01", 4), true,
       AutosaveSettings::MaximumSeconds, 0},
      {"short", "\x05", false, AutosaveSettings::DefaultSeconds, 1},
      {"empty", "", false, AutosaveSettings::DefaultSeconds, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    RecordingNotifier notifier;
    AutosaveSettings settings;
    EXPECT_EQ(AutosaveRecord::Read(bytes, "autosave.esf", settings, notifier), c.loaded);
    EXPECT_EQ(settings.seconds, c.seconds);
    EXPECT_EQ(notifier.entries.size(), c.warnings);
  }
  AutosaveSettings stored;
  stored.seconds = 45;
  EXPECT_EQ(AutosaveRecord::Serialize(stored), (std::vector<std::uint8_t>{0x2d, 0, 0, 0}));
}

}  // namespace
}  // namespace kerf::document
