// Select Source and Acquire in the running program, against SANE's virtual "test"
// scanner: the commands' enabled states, the device dialog used as a person would, the
// remembered choice, pictures placed as one undoable step, and the scans that must leave
// the document as it was (cancelled, failing, no scanner).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "document/page_block.h"
#include "model/image_ele.h"
#include "platform/scanner_choice_store.h"
#include "shell/app/scanner_dialog.h"
#include "shell/tests/main_window_fixture.h"
#include "testing/sane_test_support.h"

namespace kerf::shell {
namespace {

using platform::ScannerChoice;

class ScannerCommandsTest : public tests::MainWindowTest {
 protected:
  void StartWith(std::string_view settings, bool backendListed = true) {
    testing::UseSaneTestBackend("shell_scanner", settings, backendListed);
    ASSERT_TRUE(app->Start({"kerfstudio"}, false));
    ASSERT_TRUE(Active());
  }
  bool Enabled(CommandId id) {
    Frame()->UpdateCommandStates();
    return Frame()->Action(id)->isEnabled();
  }
  // Select Source with the dialog answered by `answer` (nullopt: Cancel).
  void SelectAnswering(std::optional<ScannerChoice> answer) {
    app->Scanner().chooseScanner = [answer](QWidget*, const auto&, const auto&) { return answer; };
    Frame()->RunCommand(CommandId::SelectSource);
  }
  const document::CPattern& Pattern() { return Active()->Document().Pattern(); }
};

TEST_F(ScannerCommandsTest, AcquireWaitsForASelectionAndACancelledOneTakesTheDefault) {
  StartWith(testing::SmallGreyScans);
  EXPECT_TRUE(Enabled(CommandId::SelectSource));
  EXPECT_FALSE(Enabled(CommandId::Acquire));
  SelectAnswering(std::nullopt);
  EXPECT_TRUE(Enabled(CommandId::Acquire));
  EXPECT_EQ(app->Scanner().Source().Choice().device, "test:0");
  EXPECT_FALSE(platform::LoadScannerChoice()) << "a cancelled dialog remembers nothing";
  EXPECT_TRUE(notifier.entries.empty());
}

// The real dialog: the person picks the second scanner and its feeder and presses OK;
// the next run offers that choice first.
TEST_F(ScannerCommandsTest, TheDialogsChoiceIsRememberedForTheNextRun) {
  StartWith(testing::SmallGreyScans);
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<CScannerSelectDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->DeviceList().count(), 2);
    dialog->DeviceList().setCurrentRow(1);
    dialog->SourceBox().setCurrentText("Automatic Document Feeder");
    dialog->Buttons().button(QDialogButtonBox::Ok)->click();
  });
  Frame()->RunCommand(CommandId::SelectSource);
  const ScannerChoice chosen{"test:1", "Automatic Document Feeder"};
  EXPECT_EQ(app->Scanner().Source().Choice(), chosen);
  EXPECT_EQ(platform::LoadScannerChoice(), chosen);

  // The next run's dialog opens on the remembered scanner and source.
  app = std::make_unique<CDesignApp>(notifier);
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  EXPECT_FALSE(Enabled(CommandId::Acquire));
  ScannerChoice offered;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CScannerSelectDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    offered = dialog->Choice();
    dialog->reject();
  });
  Frame()->RunCommand(CommandId::SelectSource);
  EXPECT_EQ(offered, chosen);
  EXPECT_EQ(app->Scanner().Source().Choice(), chosen) << "Cancel falls back to the remembered one";
}

TEST_F(ScannerCommandsTest, APictureLandsOnThePictureLayerAtThePrintableCornerAsOneStep) {
  StartWith(testing::SmallGreyScans);
  SelectAnswering(ScannerChoice{"test:0", "Flatbed"});
  Frame()->RunCommand(CommandId::Acquire);
  ASSERT_EQ(Pattern().Count(), 1);
  const auto* image = dynamic_cast<const model::CImageEle*>(Pattern().Elements()[0].get());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->layer, model::ImageLayer);
  ASSERT_TRUE(image->loaded);
  const model::FRect printable = Active()->Document().Page().MarginRect();
  EXPECT_FLOAT_EQ(image->bounds.minX, printable.minX);
  EXPECT_FLOAT_EQ(image->bounds.minY, printable.minY);
  // 10 dpi: the picture's pixels at 2.54 / 10 cm each (80 x 100 mm scanned).
  EXPECT_NEAR(image->bounds.maxX - image->bounds.minX, image->Picture()->width * 0.254, 1e-3);
  EXPECT_NEAR(image->bounds.maxY - image->bounds.minY, image->Picture()->height * 0.254, 1e-3);
  EXPECT_NEAR(image->bounds.maxX - image->bounds.minX, 8.0, 0.3);
  EXPECT_TRUE(Active()->Document().IsModified());

  Frame()->RunCommand(CommandId::Undo);
  EXPECT_EQ(Pattern().Count(), 0);
  EXPECT_FALSE(Active()->Document().CanUndo());
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(ScannerCommandsTest, EverySheetOfTheFeederArrivesInOneStep) {
  StartWith(testing::SmallGreyScans);
  SelectAnswering(ScannerChoice{"test:0", "Automatic Document Feeder"});
  int pictures = 0;
  app->Scanner().watchProgress = [&](QProgressDialog& dialog, int picture) {
    pictures = std::max(pictures, picture + 1);
    EXPECT_TRUE(dialog.isVisible());
  };
  Frame()->RunCommand(CommandId::Acquire);
  // The window also shows the try that finds the feeder empty.
  EXPECT_GE(pictures, 10);
  ASSERT_EQ(Pattern().Count(), 10);
  Frame()->RunCommand(CommandId::Undo);
  EXPECT_EQ(Pattern().Count(), 0);
  Frame()->RunCommand(CommandId::Redo);
  EXPECT_EQ(Pattern().Count(), 10);
}

// Cancel pressed while the second sheet comes in, a scanner that fails while sending,
// one that has gone since it was chosen: the document stays as it was; only the
// failures have a message, one each.
TEST_F(ScannerCommandsTest, CancelledFailedOrVanishedScansLeaveTheDocumentUnchanged) {
  StartWith(std::string(testing::SmallGreyScans));
  SelectAnswering(ScannerChoice{"test:0", "Automatic Document Feeder"});
  app->Scanner().watchProgress = [](QProgressDialog& dialog, int picture) {
    if (picture == 1) dialog.cancel();
  };
  Frame()->RunCommand(CommandId::Acquire);
  EXPECT_EQ(Pattern().Count(), 0);
  EXPECT_FALSE(Active()->Document().IsModified());
  EXPECT_TRUE(notifier.entries.empty());
  app->Scanner().watchProgress = nullptr;

  SelectAnswering(ScannerChoice{"test:7", ""});
  Frame()->RunCommand(CommandId::Acquire);
  EXPECT_EQ(Pattern().Count(), 0);
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("test:7"), std::string::npos);

  notifier.entries.clear();
  app = std::make_unique<CDesignApp>(notifier);
  StartWith(std::string(testing::SmallGreyScans) + "read-status-code \"SANE_STATUS_IO_ERROR\"\n");
  SelectAnswering(ScannerChoice{"test:0", "Flatbed"});
  Frame()->RunCommand(CommandId::Acquire);
  EXPECT_EQ(Pattern().Count(), 0);
  EXPECT_FALSE(Active()->Document().CanUndo());
  EXPECT_EQ(notifier.entries.size(), 1u);
}

TEST_F(ScannerCommandsTest, WithNoScannerTheDialogSaysSoAndAcquireStaysDisabled) {
  StartWith(testing::SmallGreyScans, false);
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<CScannerSelectDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->DeviceList().count(), 0);
    EXPECT_FALSE(dialog->Buttons().button(QDialogButtonBox::Ok)->isEnabled());
    dialog->reject();
  });
  Frame()->RunCommand(CommandId::SelectSource);
  EXPECT_FALSE(Enabled(CommandId::Acquire));
  EXPECT_TRUE(notifier.entries.empty());
}

}  // namespace
}  // namespace kerf::shell
