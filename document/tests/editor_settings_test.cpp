// The editor's small settings records: multi paste, image attributes and document
// settings. Layout, round trip and damaged files, one table per record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/doc_settings.h"
#include "document/doc_settings_record.h"
#include "document/image_attr_record.h"
#include "document/image_attr_settings.h"
#include "document/multi_paste_record.h"
#include "document/multi_paste_settings.h"
#include "model/notifier.h"

namespace kerf::document {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MultiPasteSettingsTest, RoundTripAndShortFiles) {
  CMultiPasteSettings stored{3, 2, 1.5f, 0.25f};
  // The record takes 16 bytes with the two times values first, low byte first, so the vertical
  // times starts at offset 4.
  const Bytes bytes = MultiPasteRecord::Serialize(stored);
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[4], 2);
  CMultiPasteSettings loaded;
  RecordingNotifier notifier;
  ASSERT_TRUE(MultiPasteRecord::Read(bytes, "mpaste.esf", loaded, notifier));
  EXPECT_EQ(loaded, stored);
  EXPECT_TRUE(notifier.entries.empty());

  // Six bytes: the horizontal times is whole, the vertical times is not.
  CMultiPasteSettings partial;
  // Bytes 0 to 3 give the horizontal times 3. Bytes 4 and 5 cannot fill the next field, so it and
  // the two floats come out as 1, not as the stored 2, 1.5 and 0.25. The short file still counts
  // as read, but leaves one warning.
  EXPECT_TRUE(MultiPasteRecord::Read(std::span(bytes).first(6), "mpaste.esf", partial, notifier));
  EXPECT_EQ(partial, (CMultiPasteSettings{3, 1, 1.0f, 1.0f}));
  EXPECT_EQ(notifier.entries.size(), 1u);
}

TEST(ImageAttrSettingsTest, StoredStateAndOddFiles) {
  ImageAttrSettings unchecked;
  unchecked.keepRatio = 0;
  EXPECT_EQ(ImageAttrRecord::Serialize(unchecked), (Bytes{0, 0, 0, 0}));

  struct Case {
    Bytes bytes;
    std::int32_t keepRatio;
    std::size_t warnings;
  };
  // A file of one byte or none ends with the ratio kept and one warning, even when that single
  // byte is 0.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, 0, 0}, {{1, 0, 0, 0}, 1, 0},
      {{0, 0}, 0, 0},        // only the two bytes that are read
      {{0, 0, 1, 0}, 0, 0},  // what follows the first two bytes is not read
      {{0}, 1, 1},          {{}, 1, 1},
  };
  for (const Case& c : cases) {
    ImageAttrSettings settings;
    RecordingNotifier notifier;
    ImageAttrRecord::Read(c.bytes, "imageattr.esf", settings, notifier);
    EXPECT_EQ(settings.keepRatio, c.keepRatio) << c.bytes.size();
    EXPECT_EQ(notifier.entries.size(), c.warnings) << c.bytes.size();
  }
}

TEST(DocSettingsTest, BuiltInPapersAndRecordLayout) {
  DocSettings settings;
  EXPECT_EQ(settings.selected, 1);
  EXPECT_EQ(settings.SelectedPaper().PaperName(), "A4");
  EXPECT_EQ(settings.papers[2].PaperName(), "A3Roll");
  EXPECT_EQ(settings.papers[3].height, 2000);
  for (const PageBlock& paper : settings.papers) {
    EXPECT_EQ(paper.sizeLock, 1);
    EXPECT_EQ(paper.bottom, 17);
  }

  // The changes land in three parts of the record: the index, the fourth paper and the first one.
  // Orientation 0 turns the stored height of 2000 into the horizontal extent, which is checked
  // after loading.
  settings.selected = 3;
  settings.papers[3].orientation = 0;
  settings.papers[0].sizeLock = 0;
  settings.papers[0].width = 500;
  const Bytes bytes = DocSettingsRecord::Serialize(settings);
  // The index takes 4 bytes and five paper slots take 92 each: 4 + 5 * 92 = 464. The fifth slot,
  // from 4 + 4 * 92 = 372 on, is reserved and written as zeros.
  ASSERT_EQ(bytes.size(), 464u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4])), "A3");
  EXPECT_TRUE(std::all_of(bytes.begin() + 372, bytes.end(), [](auto b) { return b == 0; }));

  DocSettings loaded;
  RecordingNotifier notifier;
  ASSERT_TRUE(DocSettingsRecord::Read(bytes, "docset.esf", loaded, notifier));
  // Comparing the serialized forms checks whatever the record stores, without listing the fields
  // one by one.
  EXPECT_EQ(DocSettingsRecord::Serialize(loaded), bytes);
  EXPECT_EQ(loaded.SelectedPaper().ExtentX(), 2000);  // A4Roll in landscape
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(DocSettingsTest, DamagedFiles) {
  DocSettings custom;
  // The width 111 shows where the papers came from: 111 after a read means the file's values were
  // taken, 210 means the built-in A4 stands.
  custom.papers[1].width = 111;
  auto good = DocSettingsRecord::Serialize(custom);
  auto badIndex = good;
  badIndex[0] = 7;
  struct Case {
    const char* what;
    Bytes bytes;
    bool loaded;
    std::int32_t a4Width;
    std::size_t warnings;
  };
  // The fourth paper covers bytes 280 to 371, so 300 bytes cut into it and the whole file is
  // refused, while 372 bytes hold all that is needed.
  const std::vector<Case> cases = {
      {"empty", {}, false, 210, 1},
      {"cut in the fourth paper", {good.begin(), good.begin() + 300}, false, 210, 1},
      {"without the reserved paper", {good.begin(), good.begin() + 372}, true, 111, 0},
      {"index out of range", badIndex, true, 111, 1},
  };
  for (const Case& c : cases) {
    DocSettings settings;
    // Starting from 0 makes the check for 1 below meaningful: a read that left the index alone
    // would fail it, whether the file was accepted or refused.
    settings.selected = 0;
    RecordingNotifier notifier;
    EXPECT_EQ(DocSettingsRecord::Read(c.bytes, "docset.esf", settings, notifier), c.loaded)
        << c.what;
    EXPECT_EQ(settings.selected, 1) << c.what;
    EXPECT_EQ(settings.papers[1].width, c.a4Width) << c.what;
    EXPECT_EQ(notifier.entries.size(), c.warnings) << c.what;
  }
}

}  // namespace
}  // namespace kerf::document
