// "Cutting" on its own: every stored value comes back from an untouched OK as the very
// same float, and the dialog refuses what Plot and kerfcut refuse, with the same check.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "editor/plot_dialog.h"
#include "editor/tests/dialog_fixture.h"
#include "output/setting_ranges.h"

namespace kerf::editor {
namespace {

using DialogTest = testing::DialogTest;

// Accepts the dialog and stores what it accepted, as Plot Setup does.
void AcceptAndStore(CPlotDlg& dialog, settings::SettingsStore& store) {
  // A failed ASSERT leaves only this helper, so the calling test carries on with its own checks.
  // Settings and cut options are stored by separate calls, and both are needed for the next dialog
  // to show all that was typed.
  ASSERT_TRUE(dialog.TryAccept());
  ASSERT_TRUE(store.Store(dialog.Settings()));
  ASSERT_TRUE(store.Store(dialog.CutOptions()));
}

TEST_F(DialogTest, CuttingKeepsTypedValuesThroughAnUntouchedOk) {
  {
    CPlotDlg first(attribute, store, notifier);
    first.knifeOffsetEdit->setText("0.25");
    first.paperScaleEdit->setText("1.125");
    first.offsetPaperEdit->setText("-1.35");
    first.weedBoxBox->setChecked(true);
    first.weedMarginEdit->setText("2.75");
    AcceptAndStore(first, store);
  }
  const float knife = output::CmFromMm(0.25);
  // The second opening reads what the first untouched OK wrote back, so a float that drifts on its
  // way through the text boxes shows up here. The comparisons below are therefore exact, not near.
  for (int opening = 0; opening < 2; ++opening) {
    CPlotDlg again(attribute, store, notifier);
    EXPECT_EQ(again.knifeOffsetEdit->text(), "0.25");
    EXPECT_EQ(again.paperScaleEdit->text(), "1.125");
    EXPECT_EQ(again.offsetPaperEdit->text(), "-1.35");
    EXPECT_EQ(again.offsetKnifeEdit->text(), "0.0");
    EXPECT_EQ(again.weedMarginEdit->text(), "2.75");
    AcceptAndStore(again, store);
    EXPECT_EQ(again.Settings().knifeOffset, knife);
    // The scale is compared without a millimetre conversion, and 1.125 has an exact binary form,
    // so the literal is the very value expected.
    EXPECT_EQ(again.Settings().paperScale, 1.125f);
    EXPECT_EQ(again.Settings().offsetPaper, output::CmFromMm(-1.35));
    EXPECT_EQ(again.CutOptions().weedMargin, output::CmFromMm(2.75));
  }
}

// Each refused case has one bad field beside a good one, so the refusal can only come from that
// field. The last case shows that a zero margin is allowed.
TEST_F(DialogTest, CuttingRefusesWhatPlotRefuses) {
  struct Case {
    const char* knifeOffset;
    const char* weedMargin;
    bool accepted;
  } const cases[] = {{"-5", "5", false},
                     {"0.5", "abc", false},
                     {"0.5", "", false},
                     {"0.5", "5mm", false},
                     {"1", "0", true}};
  for (const Case& c : cases) {
    CPlotDlg dialog(attribute, store, notifier);
    QStringList shown;
    // Set before TryAccept, so that refusals are collected here and can be counted: one message
    // for a refusal, none for an accepted dialog.
    dialog.showMessage = [&](const QString& message) { shown << message; };
    dialog.knifeOffsetEdit->setText(c.knifeOffset);
    dialog.weedMarginEdit->setText(c.weedMargin);
    EXPECT_EQ(dialog.TryAccept(), c.accepted) << c.knifeOffset << " " << c.weedMargin;
    EXPECT_EQ(shown.size(), c.accepted ? 0 : 1) << c.knifeOffset << " " << c.weedMargin;
  }
}

}  // namespace
}  // namespace kerf::editor
