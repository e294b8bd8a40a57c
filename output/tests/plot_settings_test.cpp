// The cutting dialog's settings record: layout, round trip, short and odd files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/notifier.h"
#include "output/plot_settings.h"
#include "output/plot_settings_record.h"
#include "output/setting_ranges.h"

namespace kerf::output {
namespace {

// Settings are serialised into a fixed 284-byte record that is checked at set offsets and read
// back, and the same record cut to various lengths shows what the reader keeps and when it warns.
// The remaining tests cover values typed in millimetres: they are converted to the stored
// centimetres, turned into text, checked against their ranges and merged into existing settings. A
// value that is not given passes the check and leaves its setting alone.
TEST(PlotSettingsTest, RecordLayoutAndRoundTrip) {
  PlotSettings settings;
  settings.SetPrinterName("VELTA cutter");
  settings.paperScale = 2.0f;
  settings.allElements = 0;
  settings.knifeOffset = 0.05f;
  settings.offsetKnife = -0.3f;
  const auto bytes = PlotSettingsRecord::Serialize(settings);
  ASSERT_EQ(bytes.size(), 284u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "VELTA cutter");
  // The name's 12 characters end at byte 11, and its field runs to byte 259, so zeros must fill
  // the rest up to the paper scale at 260.
  EXPECT_TRUE(std::all_of(bytes.begin() + 12, bytes.begin() + 260, [](auto b) { return b == 0; }));
  float paper = 0;
  std::memcpy(&paper, &bytes[260], 4);
  EXPECT_EQ(paper, 2.0f);
  EXPECT_EQ(bytes[270], 0);  // allElements
  EXPECT_EQ(bytes[268], 0);  // savedPaper

  PlotSettings loaded;
  RecordingNotifier notifier;
  ASSERT_TRUE(PlotSettingsRecord::Read(bytes, "pltset.esf", loaded, notifier));
  // Comparing the bytes again also covers the fields without an offset check above, such as the
  // two knife offsets.
  EXPECT_EQ(PlotSettingsRecord::Serialize(loaded), bytes);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(PlotSettingsTest, ShortAndOddFilesKeepDefaultsForWhatIsMissing) {
  PlotSettings stored;
  stored.SetPrinterName("P");
  stored.paperScale = 3.0f;
  stored.knifeScale = 4.0f;
  const auto full = PlotSettingsRecord::Serialize(stored);
  // The cuts follow the layout: 260 bytes end just before the paper scale, and 266 hold all four
  // of its bytes but only two of the knife scale's, which therefore stays at 1.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    float paperScale;
    float knifeScale;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"empty", {}, 1.0f, 1.0f, true},
      {"name only", {full.begin(), full.begin() + 260}, 1.0f, 1.0f, true},
      {"paper scale and half a knife scale", {full.begin(), full.begin() + 266}, 3.0f, 1.0f, true},
      {"whole", full, 3.0f, 4.0f, false},
  };
  for (const Case& c : cases) {
    PlotSettings loaded;
    RecordingNotifier notifier;
    // A short record still counts as read, so only the notifier tells it from a whole one.
    EXPECT_TRUE(PlotSettingsRecord::Read(c.bytes, "pltset.esf", loaded, notifier)) << c.what;
    EXPECT_EQ(loaded.paperScale, c.paperScale) << c.what;
    EXPECT_EQ(loaded.knifeScale, c.knifeScale) << c.what;
    EXPECT_EQ(loaded.allElements, 1) << c.what;
    EXPECT_EQ(notifier.entries.size(), c.warned ? 1u : 0u) << c.what;
  }

  // A name without a terminator is cut at 259 bytes.
  PlotSettings loaded;
  RecordingNotifier notifier;
  PlotSettingsRecord::Read(std::vector<std::uint8_t>(284, 'x'), "pltset.esf", loaded, notifier);
  EXPECT_EQ(loaded.PrinterName().size(), 259u);
}

// What the dialog shows reads back, through the one mm-to-cm conversion, as the stored
// float: with "%.1f" alone a typed 0.25 mm came back as 0.2 or 0.3.
TEST(SettingRangesTest, ShownTextsReadBackAsTheStoredFloat) {
  struct Case {
    double typedMm;
    const char* shown;
  };
  for (const Case& c : {Case{0.25, "0.25"}, Case{0.5, "0.5"}, Case{0.0, "0.0"},
                        Case{-4.95, "-4.95"}, Case{0.333, "0.333"}, Case{1.0, "1.0"}}) {
    const float cm = CmFromMm(c.typedMm);
    // The 1 is the least number of decimals, not a limit: 0.5 mm shows as "0.5", while 0.25 mm,
    // stored as 0.025 cm, needs and gets two.
    EXPECT_EQ(MillimetreText(cm, 1), c.shown) << c.typedMm;
  }
  EXPECT_EQ(FactorText(1.0f, 2), "1.00");
  EXPECT_EQ(FactorText(1.125f, 2), "1.125");
  // A third has no short decimal form, so the text must carry enough digits for the parsed value
  // to round to the same float.
  const float odd = 1.0f / 3.0f;
  EXPECT_EQ(static_cast<float>(std::stod(FactorText(odd, 2))), odd);
}

TEST(SettingRangesTest, OneCheckForEveryEntryPoint) {
  using Fault = PlotValueFault;
  // Each refused row holds a single bad value, so the expected fault does not depend on the order
  // of the checks. The limits themselves pass: offsets of -5 and 5, and a knife offset of 1.
  struct Case {
    TypedPlotValues values;
    Fault fault;
  };
  const Case cases[] = {
      {{}, Fault::None},  // nothing given: kerfcut without options
      {{1.0, 1.0, 1.0, -5.0, 5.0}, Fault::None},
      {{0.0, 1.0, 0.5, 0.0, 0.0}, Fault::PaperScale},
      {{1.0, 10001.0, 0.5, 0.0, 0.0}, Fault::KnifeScale},
      {{1.0, 1.0, -5.0, 0.0, 0.0}, Fault::KnifeOffset},  // once stored by Plot Setup
      {{1.0, 1.0, 1.5, 0.0, 0.0}, Fault::KnifeOffset},
      {{1.0, 1.0, 0.5, 0.0, -6.0}, Fault::OriginOffset},
      {{std::nullopt, std::nullopt, std::nullopt, 5.5, std::nullopt}, Fault::OriginOffset},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckPlotValues(c.values), c.fault) << PlotValueMessage(c.fault);
  }

  PlotSettings settings;
  settings.knifeOffset = 0.05f;
  // Scales are taken as given, but the offset goes from 1 mm to 0.1 cm.
  ApplyPlotValues({std::nullopt, 2.0, std::nullopt, 1.0, std::nullopt}, settings);
  EXPECT_EQ(settings.knifeScale, 2.0f);
  EXPECT_EQ(settings.knifeOffset, 0.05f) << "a value not given stays";
  EXPECT_EQ(settings.offsetPaper, CmFromMm(1.0));
}

}  // namespace
}  // namespace kerf::output
