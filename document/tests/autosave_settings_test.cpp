// The autosave interval record: four bytes of seconds, a missing file giving 2 minutes, a
// short file a warning, and stored values outside the limits brought inside them.
#include "document/autosave_settings.h"

#include <gtest/gtest.h>

#include "model/notifier.h"
#include "testing/test_files.h"

namespace kerf::document {
namespace {

TEST(AutosaveSettingsTest, StoredIntervalsAndDamagedFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    bool missing;
    bool loaded;
    std::int32_t seconds;
    std::size_t warnings;
  };
  const Case cases[] = {
      {"missing", "", true, false, AutosaveSettings::DefaultSeconds, 0},
      {"five minutes", std::string("\x2c\x01\x00\x00", 4), false, true, 300, 0},
      {"off", std::string(4, '\0'), false, true, 0, 0},
      {"negative reads as off", "\xff\xff\xff\xff", false, true, 0, 0},
      {"a year is a day", std::string("\x00\xe0\xdb\x01", 4), false, true,
       AutosaveSettings::MaximumSeconds, 0},
      {"short", "\x05", false, false, AutosaveSettings::DefaultSeconds, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = kerf::testing::ScratchPath("autosave_settings", "autosave.esf");
    if (!c.missing) kerf::testing::WriteBytes(path, c.bytes);
    RecordingNotifier notifier;
    AutosaveSettings settings;
    EXPECT_EQ(settings.LoadFrom(path.string(), notifier), c.loaded);
    EXPECT_EQ(settings.seconds, c.seconds);
    EXPECT_EQ(notifier.entries.size(), c.warnings);
  }
  AutosaveSettings stored;
  stored.seconds = 45;
  const auto path = kerf::testing::ScratchPath("autosave_settings", "saved.esf");
  ASSERT_TRUE(stored.SaveTo(path.string()));
  EXPECT_EQ(kerf::testing::ReadAll(path), std::string("\x2d\x00\x00\x00", 4));
}

}  // namespace
}  // namespace kerf::document
