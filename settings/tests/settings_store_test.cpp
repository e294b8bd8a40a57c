// The settings store: every record read once from the folder it is given (never from the
// environment), missing and damaged files, and storing byte for byte as the records' own
// layouts, with a failed write keeping the old file and value.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/attribute_record.h"
#include "document/multi_paste_record.h"
#include "document/weeding_record.h"
#include "import/import_scale_record.h"
#include "model/notifier.h"
#include "output/cut_options_record.h"
#include "output/plot_settings_record.h"
#include "settings/settings_store.h"
#include "testing/test_files.h"

namespace kerf::settings {
namespace {

namespace fs = std::filesystem;
using kerf::testing::ReadBytes;
using kerf::testing::WriteBytes;

TEST(SettingsStoreTest, ReadsEachRecordOnceFromItsFolder) {
  const fs::path folder = kerf::testing::ScratchFolder("settings_store_read");
  output::PlotSettings plot;
  plot.SetPrinterName("VELTA cutter");
  plot.knifeOffset = 0.05f;
  WriteBytes(folder / "pltset.esf", output::PlotSettingsRecord::Serialize(plot));
  output::CutOptions options;
  options.weedBox = true;
  WriteBytes(folder / "cutopts.esf", output::SerializeCutOptions(options));
  import::ImportScale scale;
  scale.factor = 2.5f;
  WriteBytes(folder / "inscale.esf", import::ImportScaleRecord::Serialize(scale));
  WriteBytes(folder / "autosave.esf", std::string_view("\x01", 1));  // short: damaged
  document::CAttribute attribute;
  attribute.color = 0x0000FF;
  WriteBytes(folder / "attribute.esf", document::AttributeRecord::Serialize(attribute));
  document::CWeedingSettings weeding;
  weeding.askBeforePlot = 1;
  WriteBytes(folder / "weeding.esf", document::WeedingRecord::Serialize(weeding));

  RecordingNotifier notifier;
  SettingsStore store(folder.string());
  store.Load(notifier);
  EXPECT_TRUE(store.Plot().stored);
  EXPECT_EQ(store.Plot().value.PrinterName(), "VELTA cutter");
  EXPECT_FLOAT_EQ(store.Plot().value.knifeOffset, 0.05f);
  EXPECT_TRUE(store.CutOptions().stored);
  EXPECT_TRUE(store.CutOptions().value.weedBox);
  EXPECT_FLOAT_EQ(store.ImportScale().value.factor, 2.5f);
  EXPECT_EQ(store.Attribute().value, attribute);
  EXPECT_EQ(store.Weeding().value, weeding);
  // Missing files: the records' defaults, not stored.
  EXPECT_FALSE(store.Papers().stored);
  EXPECT_EQ(store.Papers().value.selected, document::DocSettings{}.selected);
  EXPECT_FALSE(store.Text().stored);
  // The damaged one is said once and keeps its defaults.
  EXPECT_FALSE(store.Autosave().stored);
  EXPECT_EQ(store.Autosave().value.seconds, document::AutosaveSettings::DefaultSeconds);
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("autosave.esf"), std::string::npos);
  // ... and kept with its record, for a program that says it where the record is used.
  ASSERT_EQ(store.Autosave().said.size(), 1u);
  EXPECT_EQ(store.Autosave().said[0].text, notifier.entries[0].text);
  EXPECT_TRUE(store.Plot().said.empty());

  // Once read, a change on disk is not seen: the store is the one copy.
  fs::remove(folder / "pltset.esf");
  EXPECT_EQ(store.Plot().value.PrinterName(), "VELTA cutter");
}

// The current paper: a chosen custom roll, else the named paper of the document settings,
// else none.
TEST(SettingsStoreTest, CurrentPaperIsTheChosenRollElseTheNamedPaper) {
  const fs::path folder = kerf::testing::ScratchFolder("settings_store_paper");
  SettingsStore store(folder.string());
  EXPECT_FALSE(store.CurrentPaper());
  document::DocSettings papers;
  papers.selected = 2;
  ASSERT_TRUE(store.Store(papers));
  EXPECT_EQ(store.CurrentPaper()->PaperName(), papers.SelectedPaper().PaperName());
  document::CustomPaper roll;
  roll.page.width = 750;
  ASSERT_TRUE(store.Store(roll));
  EXPECT_EQ(store.CurrentPaper()->PaperName(), papers.SelectedPaper().PaperName())
      << "a roll not chosen";
  roll.chosen = true;
  ASSERT_TRUE(store.Store(roll));
  EXPECT_EQ(store.CurrentPaper()->width, 750);

  SettingsStore reread(folder.string());
  RecordingNotifier notifier;
  reread.Load(notifier);
  EXPECT_EQ(reread.CurrentPaper()->width, 750);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(SettingsStoreTest, StoresTheRecordsOwnBytesAndKeepsTheOldOnAFailedWrite) {
  const fs::path folder = kerf::testing::ScratchFolder("settings_store_write") / "Config";
  SettingsStore store(folder.string());
  document::CMultiPasteSettings paste;
  paste.horzTimes = 3;
  ASSERT_TRUE(store.Store(paste));  // makes the missing folder
  EXPECT_EQ(ReadBytes(folder / "mpaste.esf"), document::MultiPasteRecord::Serialize(paste));
  EXPECT_TRUE(store.MultiPaste().stored);
  EXPECT_EQ(store.MultiPaste().value, paste);
  output::CutOptions options;
  options.mirror = true;
  ASSERT_TRUE(store.Store(options));
  EXPECT_EQ(ReadBytes(folder / "cutopts.esf"), output::SerializeCutOptions(options));

  // A file that cannot be replaced (its name is taken by a folder) keeps value and disk.
  fs::create_directories(folder / "text.esf");
  lettering::TextSettings text;
  text.text = "SALE";
  EXPECT_FALSE(store.Store(text));
  EXPECT_FALSE(store.Text().stored);
  EXPECT_EQ(store.Text().value.text, "");
  // So does a file whose permission bits forbid writing; the attribute defaults, which
  // change in place, say each failed write.
  document::CAttribute attribute;
  ASSERT_TRUE(store.Store(attribute));
  fs::permissions(folder / "attribute.esf", fs::perms::owner_read);
  document::CAttribute wider = attribute;
  wider.width = 2.0f;
  RecordingNotifier said;
  EXPECT_FALSE(StoreAttribute(store, wider, said));
  EXPECT_FALSE(StoreAttribute(store, wider, said));
  ASSERT_EQ(said.entries.size(), 2u);
  EXPECT_EQ(said.entries[0].text, document::CAttribute::SaveFailedMessage);
  EXPECT_EQ(ReadBytes(folder / "attribute.esf"), document::AttributeRecord::Serialize(attribute));
  EXPECT_EQ(store.Attribute().value, attribute);

  // Without a folder (no home at all) nothing is read or written.
  SettingsStore nowhere("");
  RecordingNotifier notifier;
  nowhere.Load(notifier);
  EXPECT_FALSE(nowhere.Plot().stored);
  EXPECT_FALSE(nowhere.Store(paste));
  EXPECT_EQ(nowhere.PathOf("pltset.esf"), "");
  EXPECT_TRUE(notifier.entries.empty());
}

}  // namespace
}  // namespace kerf::settings
