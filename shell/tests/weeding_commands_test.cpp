// The weeding check in the main window: View > Weeding Check finds the thin parts of the
// cut design and reports them, the setting's width decides what is thin, and Plot asks
// first only when the setting says so.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

#include "document/testing/fixture_access.h"
#include "document/weeding_record.h"
#include "document/weeding_settings.h"
#include "editor/cut_view.h"
#include "model/poly_ele.h"
#include "shell/app/weeding_commands.h"
#include "shell/tests/main_window_fixture.h"

namespace kerf::shell {
namespace {

class WeedingCommandsTest : public tests::MainWindowTest {
 protected:
  // A 5 mm bar and two slivers of 0.5 mm, far enough apart that no gap is thin.
  void StartWithSlivers() {
    document::CCutDoc doc(notifier);
    auto rect = [&](float x, float y, float w, float h) {
      std::unique_ptr<model::CElement> poly =
          kerf::document::FixturePattern(doc).CreateElement(model::TypePoly, -1);
      poly->points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
      poly->layer = model::VectorLayer;
      poly->RecalcBounds();
      kerf::document::FixturePattern(doc).AddElement(std::move(poly));
    };
    rect(2, 2, 0.5f, 4);
    rect(5, 2, 0.05f, 4);
    rect(8, 2, 0.05f, 4);
    const std::string path = (work / "slivers.vlw").string();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(app->Start(QStringList{"kerfstudio", QString::fromStdString(path)}, true));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
  }
  bool Checked(CommandId id) {
    Frame()->UpdateCommandStates();
    return Frame()->Action(id)->isChecked();
  }
  editor::ThinPartsOverlay& Overlay() { return Active()->View().ThinParts(); }
};

TEST_F(WeedingCommandsTest, CheckFindsTheSliversAndTheSettingDecidesWhatIsThin) {
  StartWithSlivers();
  EXPECT_FALSE(Checked(CommandId::WeedingCheck));
  Frame()->RunCommand(CommandId::WeedingCheck);
  EXPECT_TRUE(Checked(CommandId::WeedingCheck));
  EXPECT_EQ(Frame()->statusBar()->currentMessage(), "2 parts narrower than 1 mm");
  ASSERT_TRUE(Overlay().Parts(Active()->Document().Pattern()));
  EXPECT_EQ(Overlay().Parts(Active()->Document().Pattern())->size(), 2u);
  QImage shown(Active()->View().size(), QImage::Format_RGB32);
  Active()->View().render(&shown);  // the wash paints without fault

  // At 0.3 mm nothing is thin; the window showing the check follows the new width.
  tests::OnNextModal<QDialog>([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("minWidth")->setText("0.3");
    dialog.findChild<QCheckBox*>("askBeforePlot")->setChecked(true);
    dialog.accept();
  });
  Frame()->RunCommand(CommandId::WeedingSetting);
  const settings::SettingsStore restarted = Restarted();
  ASSERT_TRUE(restarted.Weeding().stored);
  const document::CWeedingSettings& stored = restarted.Weeding().value;
  EXPECT_FLOAT_EQ(stored.minWidth, 0.03f);
  EXPECT_EQ(stored.askBeforePlot, 1);
  EXPECT_TRUE(Overlay().Parts(Active()->Document().Pattern())->empty());

  Frame()->RunCommand(CommandId::WeedingCheck);
  EXPECT_FALSE(Checked(CommandId::WeedingCheck));
  EXPECT_FALSE(Active()->Document().IsModified()) << "the check changes nothing";
}

TEST_F(WeedingCommandsTest, PlotAsksOnlyWhenTheSettingSaysSoAndPartsAreThin) {
  StartWithSlivers();
  CommandContext c = Context();
  EXPECT_TRUE(WeedingAllowsPlot(c)) << "the question is off unless turned on";

  document::CWeedingSettings settings;
  settings.askBeforePlot = 1;
  ASSERT_TRUE(app->Settings().Store(settings));
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    QString asked;
    tests::OnNextModal<QMessageBox>([&asked, answer](QMessageBox& box) {
      asked = box.text();
      box.button(answer)->click();
    });
    EXPECT_EQ(WeedingAllowsPlot(c), answer == QMessageBox::Yes);
    EXPECT_EQ(asked, "2 parts narrower than 1 mm\nPlot anyway?");
  }
  settings.minWidth = 0.01f;  // 0.1 mm: nothing is thin, nothing is asked
  ASSERT_TRUE(app->Settings().Store(settings));
  EXPECT_TRUE(WeedingAllowsPlot(c));
}

TEST(WeedingSettings, ARecordOutOfRangeKeepsTheDefaultWidthAndSaysSo) {
  document::CWeedingSettings bad;
  bad.minWidth = -1;
  document::CWeedingSettings read;
  RecordingNotifier notifier;
  ASSERT_TRUE(document::WeedingRecord::Read(document::WeedingRecord::Serialize(bad), "weeding.esf",
                                            read, notifier));
  EXPECT_FLOAT_EQ(read.minWidth, 0.1f);
  EXPECT_EQ(notifier.entries.size(), 1u);
}

}  // namespace
}  // namespace kerf::shell
