// The scale dialog's stored factor: round trip, damaged files, the accepted range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "import/import_scale.h"
#include "model/notifier.h"
#include "model/record_io.h"
#include "testing/test_files.h"

namespace kerf::import {
namespace {

namespace fs = std::filesystem;

fs::path Scratch(const char* name) {
  return kerf::testing::ScratchPath("import_scale_test", name);
}

std::vector<std::uint8_t> FloatBytes(float value) {
  std::vector<std::uint8_t> bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

TEST(ImportScaleTest, RoundTripThroughProgramFolder) {
  const fs::path home = Scratch("home");
  fs::create_directories(home / "Config");
  ::setenv("KERFSTUDIO_HOME", home.c_str(), 1);
  RecordingNotifier notifier;
  ImportScale scale;
  EXPECT_FALSE(scale.Load(notifier));
  EXPECT_EQ(scale.factor, 1.0f);
  scale.factor = 2.5f;
  ASSERT_TRUE(scale.Save());
  EXPECT_EQ(model::ReadRecordFile((home / "Config" / "inscale.esf").string()), FloatBytes(2.5f));
  ImportScale loaded;
  EXPECT_TRUE(loaded.Load(notifier));
  EXPECT_EQ(loaded.factor, 2.5f);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(ImportScaleTest, DamagedFilesStartAtOne) {
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {0x00, 0x00, 0x20},
      FloatBytes(std::numeric_limits<float>::quiet_NaN()),
      FloatBytes(0.0f),
      FloatBytes(-3.0f),
      FloatBytes(20000.0f)};
  for (const auto& bytes : damaged) {
    const fs::path path = Scratch("inscale.esf");
    kerf::testing::WriteBytes(path, bytes);
    ImportScale scale;
    scale.factor = 7.0f;
    RecordingNotifier notifier;
    EXPECT_FALSE(scale.LoadFrom(path.string(), notifier));
    EXPECT_EQ(scale.factor, 1.0f);
    EXPECT_EQ(notifier.entries.size(), 1u);
  }
}

TEST(ImportScaleTest, AcceptedRange) {
  EXPECT_TRUE(IsValidScale(10000.0));
  EXPECT_TRUE(IsValidScale(0.0001f));
  EXPECT_FALSE(IsValidScale(10000.5));
  EXPECT_FALSE(IsValidScale(0.0));
  EXPECT_FALSE(IsValidScale(std::nan("")));
}

TEST(ImportScaleTest, UnwritableFileKeepsOldOne) {
  const fs::path path = Scratch("locked.esf");
  ImportScale scale;
  scale.factor = 3.0f;
  ASSERT_TRUE(scale.SaveTo(path.string()));
  fs::permissions(path, fs::perms::owner_read);
  scale.factor = 4.0f;
  EXPECT_FALSE(scale.SaveTo(path.string()));
  EXPECT_EQ(model::ReadRecordFile(path.string()), FloatBytes(3.0f));
  const fs::path folder = Scratch("folder.esf");
  fs::create_directory(folder);
  EXPECT_FALSE(scale.SaveTo(folder.string()));
}

}  // namespace
}  // namespace kerf::import
