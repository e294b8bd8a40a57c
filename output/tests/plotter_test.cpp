// Plotter definitions: the default file's exact bytes, round trips through the Plotter
// folder, damaged files and a definition that cannot be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "model/notifier.h"
#include "model/record_io.h"
#include "output/plotter.h"
#include "testing/test_files.h"

namespace kerf::output {
namespace {

namespace fs = std::filesystem;

// Definitions are serialised, saved and loaded through files in a Plotter folder below a home
// directory that each test gets for itself. The fixture points KERFSTUDIO_HOME at that directory
// before the test body runs, so saving and loading find it without a path argument. Tests of
// damaged input write raw bytes there and then load them, which bypasses saving. Messages are
// collected in a notifier, so the tests can tell silent refusals from reported failures.
class PlotterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::path(KERF_TEST_TMP) / "plotter_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files left by an earlier run would break the tests that expect no Plotter folder, so the
    // home starts empty and that folder is not created here.
    fs::remove_all(home_);
    fs::create_directories(home_);
    ::setenv("KERFSTUDIO_HOME", home_.c_str(), 1);
  }
  void WriteDrv(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(home_ / "Plotter");
    kerf::testing::WriteBytes(home_ / "Plotter" / (name + ".drv"), bytes);
  }
  fs::path home_;
  RecordingNotifier notifier_;
};

TEST_F(PlotterTest, DefaultDefinitionIs102BytesInFieldOrder) {
  CPlotter plotter;
  plotter.name = "VELTA220";
  const auto bytes = plotter.Serialize();
  ASSERT_EQ(bytes.size(), 102u);
  // Strings carry their length in front: 8 here, the name in bytes 1 to 8, then the next length at
  // byte 9.
  EXPECT_EQ(bytes[0], 8);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 9), "VELTA220");
  EXPECT_EQ(bytes[9], 10);  // "HPGL/HPGL2"
  // resolution 1000 right after the four leading strings (9 + 11 + 2 + 2 bytes)
  EXPECT_EQ(bytes[24], 0xE8);
  // The low byte comes first: 0xE8 + 0x03 * 256 = 232 + 768 = 1000.
  EXPECT_EQ(bytes[25], 0x03);
  EXPECT_EQ(bytes[28], 0x00);  // value1 = 1.0f: 00 00 80 3F
  EXPECT_EQ(bytes[30], 0x80);
  EXPECT_EQ(bytes[31], 0x3F);
  EXPECT_EQ(bytes[32], 2);  // "LT"
}

TEST_F(PlotterTest, SaveCreatesFolderAndLoadGivesSameFields) {
  CPlotter saved;
  saved.name = "VELTA220";
  saved.lengthCalibration = (10.2f - 10.0f) / 10.0f;
  saved.initCommand = "IN ";  // kept exactly, trailing blank included
  ASSERT_TRUE(saved.Save(notifier_));
  // One byte more than the default's 102, because the trailing blank is stored too.
  EXPECT_EQ(fs::file_size(home_ / "Plotter" / "VELTA220.drv"), 103u);

  CPlotter loaded;
  ASSERT_TRUE(loaded.Load("VELTA220", notifier_));
  EXPECT_EQ(loaded, saved);
  EXPECT_NEAR(loaded.lengthCalibration, 0.02f, 1e-6);
  EXPECT_EQ(loaded.Serialize(), saved.Serialize());
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(PlotterTest, EmptyNameOrMissingFileChangesNothing) {
  CPlotter plotter;
  // A value other than the default shows that a failed load does not reset the fields.
  plotter.resolution = 1234;
  EXPECT_FALSE(plotter.Load("", notifier_));
  EXPECT_FALSE(plotter.Load("NOSUCH", notifier_));
  EXPECT_FALSE(plotter.Save(notifier_));  // empty name
  EXPECT_EQ(plotter.resolution, 1234);
  // The empty name is refused before the folder is created.
  EXPECT_FALSE(fs::exists(home_ / "Plotter"));
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(PlotterTest, DamagedFileKeepsValuesAndWarnsOnce) {
  CPlotter reference;
  reference.name = "VELTA220";
  const auto good = reference.Serialize();
  // 0xFF announces a 16-bit length, and 0xFFFF there announces a 32-bit one, here 0x7FFFFFFF with
  // no text behind it.
  std::vector<std::uint8_t> longString = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  // These records are well formed, so only a check of the values themselves can refuse them.
  auto withNumbers = [&](std::int32_t resolution, float length, float width) {
    CPlotter plotter = reference;
    plotter.resolution = resolution;
    plotter.lengthCalibration = length;
    plotter.widthCalibration = width;
    return plotter.Serialize();
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},                                 // empty
      {good.begin(), good.begin() + 30},  // cut inside the commands
      {good.begin(), good.end() - 1},     // last float incomplete
      longString,                         // length claims 2 GiB
      {0xFF, 0x10, 0x00, 'a', 'b'},       // 16-bit length past the end
      withNumbers(0, 0.0f, 0.0f),         // zero units per inch
      withNumbers(1000, nan, 0.0f),       // calibrations that are not numbers
      withNumbers(1000, 0.0f, inf),
      withNumbers(1000, -inf, 0.0f),
  };
  for (const auto& bytes : damaged) {
    WriteDrv("VELTA220", bytes);
    CPlotter plotter;
    // A new notifier for each case keeps the count at one; the fixture's would add up over the
    // loop.
    RecordingNotifier notifier;
    EXPECT_FALSE(plotter.Load("VELTA220", notifier)) << bytes.size();
    // Even when only the last float is cut short, none of the fields read before it may reach the
    // plotter.
    EXPECT_EQ(plotter, CPlotter{});
    ASSERT_EQ(notifier.entries.size(), 1u);
    EXPECT_NE(notifier.entries[0].text.find("VELTA220"), std::string::npos);
  }
}

TEST_F(PlotterTest, TrailingBytesAndLongStringFormsAreRead) {
  CPlotter plotter;
  plotter.name = "X";
  plotter.language = std::string(300, 'L');       // 0xFF + uint16 form
  plotter.pageCommand = std::string(70000, 'P');  // 0xFF 0xFFFF + uint32 form
  auto bytes = plotter.Serialize();
  // The name takes bytes 0 and 1, so byte 2 starts the language. Its 300 characters do not fit a
  // one-byte length, and the 70000 of the page command do not fit 16 bits.
  EXPECT_EQ(bytes[2], 0xFF);
  bytes.push_back(0x42);  // overlong: ignored
  WriteDrv("X", bytes);
  CPlotter loaded;
  ASSERT_TRUE(loaded.Load("X", notifier_));
  EXPECT_EQ(loaded, plotter);
}

TEST_F(PlotterTest, UnwritableDefinitionNamesItAndKeepsOldFile) {
  CPlotter plotter;
  plotter.name = "VELTA220";
  ASSERT_TRUE(plotter.Save(notifier_));
  const auto before = model::ReadRecordFile((home_ / "Plotter" / "VELTA220.drv").string());
  fs::permissions(home_ / "Plotter" / "VELTA220.drv", fs::perms::owner_read);
  // The changed value makes the new bytes differ from the old ones, so a file that was overwritten
  // after all would be noticed below.
  plotter.widthCalibration = 0.5f;
  EXPECT_FALSE(plotter.Save(notifier_));
  ASSERT_EQ(notifier_.entries.size(), 1u);
  EXPECT_NE(notifier_.entries[0].text.find("VELTA220"), std::string::npos);
  EXPECT_EQ(model::ReadRecordFile((home_ / "Plotter" / "VELTA220.drv").string()), before);

  // A Plotter "folder" that is a regular file cannot hold the definition.
  fs::remove_all(home_ / "Plotter");
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // save.
  std::ofstream(home_ / "Plotter") << "not a folder";
  EXPECT_FALSE(plotter.Save(notifier_));
  // The fixture's notifier still holds the first failure, so this one makes two.
  EXPECT_EQ(notifier_.entries.size(), 2u);
}

}  // namespace
}  // namespace kerf::output
