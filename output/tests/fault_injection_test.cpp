// Faults injected under the three kinds of file the program writes (a design, a settings
// record, a cutting job) on a real small file system: full, then read-only, then in order
// again. Each failure gives one message, keeps the previous file byte for byte, leaves no
// half-written file beside it, and the next write after the fault has gone works. A settings
// file replaced by a folder is refused the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "document/attribute.h"
#include "document/attribute_record.h"
#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "model/notifier.h"
#include "model/poly_ele.h"
#include "model/record_io.h"
#include "output/plot_jobs.h"
#include "output/plot_settings.h"
#include "testing/test_files.h"
#include "testing/tiny_filesystem.h"

namespace kerf::output {
namespace {

namespace fs = std::filesystem;
using kerf::testing::ReadAll;
using kerf::testing::TinyFilesystem;

// A design large enough that neither its archive nor its job fits the full disk's crumbs.
void FillDesign(document::CCutDoc& doc) {
  for (int i = 0; i < 200; ++i) {
    auto line = std::make_unique<model::CPolyEle>();
    const float y = 1.0f + 0.1f * static_cast<float>(i);
    line->points = {{2, y}, {15, y}, {15, y + 0.05f}};
    kerf::document::FixturePattern(doc).AddElement(std::move(line));
  }
}

struct Writer {
  const char* what;
  const char* file;
  std::function<bool(const std::string& path, Notifier& notifier)> write;
};

std::vector<Writer> Writers(const document::CCutDoc& design) {
  return {
      {"design", "design.vlw",
       [](const std::string& path, Notifier& notifier) {
         document::CCutDoc doc(notifier);
         FillDesign(doc);
         return doc.OnSaveDocument(path);
       }},
      {"settings", "attribute.esf",
       [](const std::string& path, Notifier& notifier) {
         // As the settings store writes a record, and says a failed write of this one.
         document::CAttribute attribute;
         attribute.gridX = 2.5f;
         if (model::SaveRecordFile(path, document::AttributeRecord::Serialize(attribute)))
           return true;
         notifier.Error(document::CAttribute::SaveFailedMessage);
         return false;
       }},
      {"job", "veltaplot.plt",
       [&design](const std::string& path, Notifier& notifier) {
         return WritePlotJob(design, PlotSettings{}, path, notifier);
       }},
  };
}

class FaultInjectionTest : public ::testing::Test {
 protected:
  void SetUp() override { FillDesign(design_); }

  // Every writer on a disk in `fault`: refused with one message, the previous file kept
  // and nothing else left behind; then, with the fault undone, written.
  void ExpectEachWriterSurvives(TinyFilesystem& disk, const std::function<void()>& fault,
                                const std::function<void()>& undo) {
    for (const Writer& writer : Writers(design_)) {
      SCOPED_TRACE(writer.what);
      const fs::path path = disk.Root() / writer.file;
      kerf::testing::WriteBytes(path, "previous");
      fault();
      const auto before = kerf::testing::FolderListing(disk.Root());
      RecordingNotifier notifier;
      EXPECT_FALSE(writer.write(path.string(), notifier));
      EXPECT_EQ(notifier.entries.size(), 1u);
      for (const auto& entry : notifier.entries) EXPECT_FALSE(entry.text.empty());
      EXPECT_EQ(ReadAll(path), "previous");
      EXPECT_EQ(kerf::testing::FolderListing(disk.Root()), before) << "a half file was left";
      undo();
      notifier.entries.clear();
      EXPECT_TRUE(writer.write(path.string(), notifier));
      EXPECT_TRUE(notifier.entries.empty());
      EXPECT_NE(ReadAll(path), "previous");
      fs::remove(path);
    }
  }

  RecordingNotifier notifier_;
  document::CCutDoc design_{notifier_};
};

TEST_F(FaultInjectionTest, AFullDiskKeepsEveryPreviousFile) {
  TinyFilesystem disk("fault_full", 64);
  if (!disk.WhyNot().empty()) GTEST_SKIP() << disk.WhyNot();
  ExpectEachWriterSurvives(
      disk, [&disk] { disk.Fill(); }, [&disk] { disk.Unfill(); });
}

TEST_F(FaultInjectionTest, AReadOnlyFolderKeepsEveryPreviousFile) {
  TinyFilesystem disk("fault_read_only", 256);
  if (!disk.WhyNot().empty()) GTEST_SKIP() << disk.WhyNot();
  ExpectEachWriterSurvives(
      disk, [&disk] { ASSERT_TRUE(disk.SetReadOnly(true)); },
      [&disk] { ASSERT_TRUE(disk.SetReadOnly(false)); });
}

// A folder where a settings file or the job file belongs: read as missing (defaults), and a
// save is refused with its message; the folder and what it holds stay.
TEST_F(FaultInjectionTest, AFolderInPlaceOfAFileIsRefused) {
  const fs::path folder = kerf::testing::ScratchFolder("fault_folder");
  for (const Writer& writer : Writers(design_)) {
    SCOPED_TRACE(writer.what);
    const fs::path path = folder / writer.file;
    fs::create_directories(path / "inside");
    RecordingNotifier notifier;
    EXPECT_FALSE(writer.write(path.string(), notifier));
    EXPECT_EQ(notifier.entries.size(), 1u);
    EXPECT_TRUE(fs::is_directory(path / "inside"));
  }
  EXPECT_FALSE(model::ReadRecordFile((folder / "attribute.esf").string()))
      << "taken as missing, as on a first start";
}

}  // namespace
}  // namespace kerf::output
