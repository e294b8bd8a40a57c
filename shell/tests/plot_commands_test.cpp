// The cutting commands driven as a person does, against the cutting tests' private cupsd:
// the dialog's job reaches the cutter byte for byte as `kerfcut plot` writes it, Plot Setup
// stores and cuts nothing, a failed check or a refused job leaves the settings as they were,
// the progress window follows and cancels a job, adjust then plot, and the preview.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "document/pattern.h"
#include "document/testing/fixture_access.h"
#include "editor/adjust_dialog.h"
#include "editor/cut_view.h"
#include "editor/job_progress_window.h"
#include "editor/plot_dialog.h"
#include "main_window_fixture.h"
#include "output/plot_settings.h"
#include "output/plot_settings_record.h"
#include "testing/cups_test_support.h"

namespace kerf::shell::tests {
namespace {

using namespace std::chrono_literals;
using kerf::testing::DeviceOutput;
using kerf::testing::QueueJobs;

// Runs the plot, setup, adjust and preview commands through their modal dialogs and compares what
// arrives at the device with what the `kerfcut` program writes for the same design. OnNextModal
// must be armed before RunCommand, since the command blocks in the dialog's own loop until the
// callback closes it. The callback fills the entries and clicks OK or rejects; afterwards the test
// looks at the progress window, the queue, the notifier and the stored settings. Queues and device
// files are shared between tests, so earlier output is removed and jobs are counted relative to a
// starting number.
struct CuttingEntries {
  QString printer;
  QString paperScale = "1.00";
  QString knifeOffset = "0.0";
  QString offsetPaper = "0.0";
  QString offsetKnife = "0.0";
};

// An empty printer leaves the dialog's own choice alone, but the other four fields are overwritten
// each time, with the defaults if the caller gave none. Knife and origin offsets are entered in
// millimetres, while the settings hold centimetres.
void Fill(editor::CPlotDlg& dialog, const CuttingEntries& entries) {
  if (!entries.printer.isEmpty()) {
    dialog.printerBox->setCurrentIndex(dialog.printerBox->findText(entries.printer));
  }
  dialog.paperScaleEdit->setText(entries.paperScale);
  dialog.knifeOffsetEdit->setText(entries.knifeOffset);
  dialog.offsetPaperEdit->setText(entries.offsetPaper);
  dialog.offsetKnifeEdit->setText(entries.offsetKnife);
}

// Searches by the visible text, so it serves dialogs of different types. click() returns only
// after the handlers have run, so callers can check at once whether the dialog is still open. The
// return after the click keeps the loop from going on over the buttons of a dialog that may have
// closed.
void ClickOk(QDialog& dialog) {
  for (auto* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == "OK") {
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no OK button";
}

// Adds an open design to the base fixture, because the cutting commands work on the active
// document, and the same file on disk is what `kerfcut` is given.
class PlotCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // Has to come first: it creates `work` and `app`, which the next lines use.
    MainWindowTest::SetUp();
    design = WriteDesign("sign.vlw");
    ASSERT_TRUE(app->Start({"kerfstudio", QString::fromStdString(design)}, false));
    ASSERT_EQ(Frame()->Frames().size(), 1u);
  }

  // Worked out on each call, so that the path follows KERFSTUDIO_HOME when the full-disk test
  // points it to another folder.
  static std::string SettingsPath() { return UserPath("/Config/pltset.esf"); }

  // Cuts the design file with the command-line program and returns the job's bytes as the
  // reference. It reads the saved file, not the open document, and takes up the stored
  // calibration, as the adjust test relies on. Each argument is put in single quotes for the
  // shell, so it may hold spaces but no single quote.
  std::string Kerfcut(const std::vector<std::string>& args) {
    const std::string job = (work / "kerfcut.plt").string();
    std::string command =
        std::string("'") + KERFCUT_BIN + "' plot '" + design + "' -o '" + job + "'";
    for (const auto& arg : args) command += " '" + arg + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Slurp(job);
  }

  // Processes events until `done` holds, for at most ten seconds.
  static bool Until(const std::function<bool()>& done) {
    // A thousand rounds with a pause of 10 ms each give the ten seconds. Events are processed in
    // every round, because the progress window can only advance through them.
    for (int i = 0; i < 1000 && !done(); ++i) {
      QApplication::processEvents();
      std::this_thread::sleep_for(10ms);
    }
    // Asked once more, so that a condition met in the very last round still counts.
    return done();
  }

  // Takes the last window found, so a job sent after another is the one followed. Null means that
  // no job was handed over, which several tests use as their proof.
  editor::JobProgressWindow* ProgressWindow() {
    const auto windows = Frame()->findChildren<editor::JobProgressWindow*>();
    return windows.isEmpty() ? nullptr : windows.back();
  }

  // Binary, so that the `\r\n` in a job is compared as it stands. A file that cannot be opened
  // gives an empty string, which lets callers wait for output that is not there yet.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Received(const std::string& device) { return Slurp(DeviceOutput(device)); }

  std::string design;
};

TEST_F(PlotCommandsTest, DialogSendsTheBytesKerfcutWritesAndFollowsTheJob) {
  // The preview and its blade path are on: they change nothing of what is cut.
  output::PlotSettings stored;
  // Stored settings are needed first, because without them the preview would open the plot dialog
  // and block.
  ASSERT_TRUE(app->Settings().Store(stored));
  Frame()->RunCommand(CommandId::PlotPreview);
  Frame()->RunCommand(CommandId::BladePath);
  // Makes sure both displays are really on; otherwise the comparison of the bytes would say
  // nothing about their influence.
  ASSERT_FALSE(Active()->View().Preview()->BladePath().empty());
  // An earlier test may have left its job in this file, and it could be taken for the new one.
  fs::remove(DeviceOutput("cutter.plt"));

  QStringList listed;
  OnNextModal<editor::CPlotDlg>([&](editor::CPlotDlg& dialog) {
    // The names are copied while the dialog is open, since it is gone once the command returns.
    for (int i = 0; i < dialog.printerBox->count(); ++i) listed << dialog.printerBox->itemText(i);
    Fill(dialog, {"VELTA_Cutter", "1.5", "0.5", "1.0", "-2.0"});
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::Plot);
  // Only queues whose driver carries the product word, in the spooler's order.
  EXPECT_EQ(listed, QStringList({"VELTA_Cutter", "VELTA_Jobs", "VELTA_Refuses", "VELTA_Spare",
                                 "VELTA_Stopped"}));
  editor::JobProgressWindow* window = ProgressWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  // The device file is read only after the window has stopped following, when the job is complete.
  ASSERT_TRUE(Until([&] { return !window->Following(); }));
  EXPECT_EQ(window->State(), platform::JobState::Completed);
  EXPECT_EQ(window->StatusText(), "Finished");

  const std::string expected =
      Kerfcut({"--paper-scale", "1.5", "--knife-offset", "0.5", "--origin-offset", "1.0,-2.0"});
  EXPECT_EQ(Received("cutter.plt"), expected);
  // Pen-down moves must be present; two equal jobs that cut nothing would satisfy the comparison
  // too.
  EXPECT_NE(expected.find("PD"), std::string::npos);
  // The job carries the design's path without its extension.
  EXPECT_EQ(kerf::testing::WaitForLastJob("VELTA_Cutter").name, (work / "sign").string());
  EXPECT_FALSE(fs::exists(UserPath("/veltaplot.plt")));
  EXPECT_TRUE(notifier.entries.empty());
  // The accepted settings are stored once the job was taken.
  const settings::SettingsStore restarted = Restarted();
  ASSERT_TRUE(restarted.Plot().stored);
  const output::PlotSettings& accepted = restarted.Plot().value;
  EXPECT_EQ(accepted.PrinterName(), "VELTA_Cutter");
  // 0.5 mm in the dialog is 0.05 cm in the settings.
  EXPECT_FLOAT_EQ(accepted.knifeOffset, 0.05f);
  EXPECT_EQ(fs::file_size(SettingsPath()), output::PlotSettingsRecord::Size);
}

// A file in place of a cutter gets the bytes kerfcut writes, speed and force included, and
// nothing is queued.
TEST_F(PlotCommandsTest, PlotToAFileWritesTheJobKerfcutWrites) {
  // The queue may already hold jobs of other tests, so the count is compared with this one and not
  // with zero.
  const std::size_t jobsBefore = QueueJobs("VELTA_Cutter").size();
  const std::string file = (work / "dialog.plt").string();
  OnNextModal<editor::CPlotDlg>([&](editor::CPlotDlg& dialog) {
    Fill(dialog, {"VELTA_Cutter", "1.00", "0.25"});
    dialog.toFileBox->setChecked(true);
    // Choosing a file switches the printer list off at once, before OK, though a printer was
    // already selected.
    EXPECT_FALSE(dialog.printerBox->isEnabled());
    dialog.jobFileEdit->setText(QString::fromStdString(file));
    dialog.speedEdit->setText("20");
    dialog.forceEdit->setText("80");
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::Plot);
  // Paper scale and origin offset are left out: the dialog was filled with 1.00 and 0.0, and the
  // bytes must equal those of the program's defaults.
  const std::string expected =
      Kerfcut({"--knife-offset", "0.25", "--speed", "20", "--force", "80"});
  EXPECT_EQ(Slurp(file), expected);
  // Speed 20 and force 80 stand unchanged in the header as VS20 and FS80, ahead of the first move.
  EXPECT_TRUE(expected.starts_with("IN;SP1;LT;VS20;FS80;")) << expected;
  EXPECT_EQ(QueueJobs("VELTA_Cutter").size(), jobsBefore);
  EXPECT_FALSE(ProgressWindow());
  EXPECT_TRUE(notifier.entries.empty());
  EXPECT_EQ(Restarted().CutOptions().value.speed, 20.0f) << "stored as any accepted option";
}

// A line past the page's margins reaches the cutter cut short: Plot asks first, and "No"
// sends nothing.
TEST_F(PlotCommandsTest, PathsCutShortAreAskedAboutBeforeSending) {
  // A second design is built here, as the fixture's lines end at x = 10 and stay within the
  // margins. This one reaches 40, which is 20.2 cm past the right margin.
  document::CCutDoc doc(notifier);
  std::unique_ptr<model::CElement> line =
      kerf::document::FixturePattern(doc).CreateElement(model::TypePoly, -1);
  line->points = {{2, 4}, {40, 4}};  // A4 portrait: the margins end at 19.8 cm
  kerf::document::FixturePattern(doc).AddElement(std::move(line));
  const std::string wide = (work / "wide.vlw").string();
  ASSERT_TRUE(doc.OnSaveDocument(wide));
  Frame()->chooseFile = [&](FileDialogKind) { return QString::fromStdString(wide); };
  Frame()->RunCommand(CommandId::FileOpen);
  // The wide design is now the active document, and Plot works on that one.
  ASSERT_EQ(Frame()->Frames().size(), 2u);

  fs::remove(DeviceOutput("cutter.plt"));
  // No has to come before Yes. ProgressWindow finds a window left from an earlier round, so one
  // opened by Yes would make the check for No fail.
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    QString asked;
    OnNextModal<editor::CPlotDlg>([&](editor::CPlotDlg& dialog) {
      Fill(dialog, {"VELTA_Cutter"});
      // Armed inside the first callback, before OK, because the question opens while that click is
      // still being handled. Its timer passes over the plot dialog, which is not a QMessageBox,
      // until the question is on top.
      OnNextModal<QMessageBox>([&](QMessageBox& box) {
        // Copied before the click, which closes the box.
        asked = box.text();
        box.button(answer)->click();
      });
      ClickOk(dialog);
    });
    Frame()->RunCommand(CommandId::Plot);
    EXPECT_EQ(asked,
              "1 path(s) run past the page's margins and would be cut short there. Cut anyway?");
    EXPECT_FALSE(fs::exists(UserPath("/veltaplot.plt")));
    EXPECT_EQ(ProgressWindow() != nullptr, answer == QMessageBox::Yes) << "sent only on Yes";
  }
  editor::JobProgressWindow* window = ProgressWindow();
  ASSERT_TRUE(window);
  ASSERT_TRUE(Until([&] { return !window->Following(); }));
  EXPECT_NE(Received("cutter.plt").find("PD"), std::string::npos);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(PlotCommandsTest, PlotSetupStoresTheSettingsAndCutsNothing) {
  const std::size_t jobsBefore = QueueJobs("VELTA_Spare").size();
  // The same dialog as for Plot, but OK only stores. An unchanged job count, no job file and no
  // progress window together show that nothing was sent.
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) {
    Fill(dialog, {"VELTA_Spare", "1.00", "0.3", "0.0", "0.0"});
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::PlotSetup);
  const settings::SettingsStore restarted = Restarted();
  ASSERT_TRUE(restarted.Plot().stored);
  const output::PlotSettings& stored = restarted.Plot().value;
  EXPECT_EQ(stored.PrinterName(), "VELTA_Spare");
  EXPECT_FLOAT_EQ(stored.knifeOffset, 0.03f);
  EXPECT_EQ(QueueJobs("VELTA_Spare").size(), jobsBefore);
  EXPECT_FALSE(fs::exists(UserPath("/veltaplot.plt")));
  EXPECT_FALSE(ProgressWindow());

  // The dialog opens again with what was stored.
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) {
    EXPECT_EQ(dialog.printerBox->currentText(), "VELTA_Spare");
    // The stored 0.03 cm has to come back as 0.3, in the unit the user typed.
    EXPECT_EQ(dialog.knifeOffsetEdit->text(), "0.3");
    EXPECT_EQ(dialog.paperScaleEdit->text(), "1.00");
    dialog.reject();
  });
  Frame()->RunCommand(CommandId::PlotSetup);
}

TEST_F(PlotCommandsTest, CuttingOptionsAreCheckedStoredApartAndShownInThePreview) {
  QStringList shown;
  OnNextModal<editor::CPlotDlg>([&](editor::CPlotDlg& dialog) {
    EXPECT_TRUE(dialog.optionsGroup->isHidden());  // every option off: closed
    dialog.optionsToggle->click();
    EXPECT_FALSE(dialog.optionsGroup->isHidden());
    // Collects the text in place of a message box, which would be a further modal dialog waiting
    // for an answer inside this callback.
    dialog.showMessage = [&](const QString& text) { shown << text; };
    Fill(dialog, {"VELTA_Spare"});
    dialog.weedBoxBox->setChecked(true);
    dialog.weedMarginEdit->setText("5");
    // Just this entry is out of range. The second OK, with 1, must succeed in the same dialog
    // without the other fields being filled in again.
    dialog.overcutEdit->setText("3");
    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    dialog.overcutEdit->setText("1");
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::PlotSetup);
  EXPECT_EQ(shown, QStringList{"Overcut must be between 0 and 2 mm"});
  const output::CutOptions stored = Restarted().CutOptions().value;
  EXPECT_TRUE(stored.weedBox);
  // 5 mm of margin becomes 0.5 cm and 1 mm of overcut becomes 0.1 cm.
  EXPECT_FLOAT_EQ(stored.weedMargin, 0.5f);
  EXPECT_FLOAT_EQ(stored.overcut, 0.1f);
  // The file keeps the size of a single record although options were stored, so they must be kept
  // elsewhere.
  EXPECT_EQ(fs::file_size(SettingsPath()), output::PlotSettingsRecord::Size);

  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) {
    EXPECT_FALSE(dialog.optionsGroup->isHidden());  // an option is on: open
    EXPECT_TRUE(dialog.weedBoxBox->isChecked());
    EXPECT_EQ(dialog.overcutEdit->text(), "1.0");
    dialog.reject();
  });
  Frame()->RunCommand(CommandId::PlotSetup);

  // The preview cuts the weed box around the design's line as well (its bottom edge lies
  // below the margins and is clipped away).
  Frame()->RunCommand(CommandId::PlotPreview);
  const editor::PlotPreview* preview = Active()->View().Preview();
  ASSERT_TRUE(preview);
  // One path for the design's line and one for the weed box; the same design without options gives
  // a single path.
  ASSERT_EQ(preview->Paths().Count(), 2);
  // The design in the import's red, the weed box in a colour of its own.
  EXPECT_EQ(preview->Paths().GetAt(0)->color, 0x000000FFu);
  EXPECT_EQ(preview->Paths().GetAt(1)->color, editor::WeedingAidColour);
  // The command is a toggle, so this switches the preview off again.
  Frame()->RunCommand(CommandId::PlotPreview);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(PlotCommandsTest, CutterAddedOrRemovedMeanwhileShowsAtTheNextOpening) {
  // Opens the dialog anew for each call and rejects it, so the names are those offered at that
  // moment and no settings file comes into being.
  auto listed = [this] {
    QStringList names;
    OnNextModal<editor::CPlotDlg>([&](editor::CPlotDlg& dialog) {
      for (int i = 0; i < dialog.printerBox->count(); ++i) names << dialog.printerBox->itemText(i);
      dialog.reject();
    });
    Frame()->RunCommand(CommandId::PlotSetup);
    return names;
  };
  const std::string ppd = std::string(KERF_SOURCE_DIR) + "/platform/tests/cups/velta.ppd";
  // `-E` after `-p` enables the queue and lets it accept jobs. The driver file matters, since the
  // dialog offers only queues whose driver carries the product word.
  const std::string add =
      "lpadmin -p VELTA_Added -E -v file:///dev/null -P '" + ppd + "' 2>/dev/null";
  ASSERT_EQ(std::system(add.c_str()), 0);
  EXPECT_TRUE(listed().contains("VELTA_Added"));
  // Also restores the set of queues for the test that compares the full list.
  ASSERT_EQ(std::system("lpadmin -x VELTA_Added"), 0);
  EXPECT_FALSE(listed().contains("VELTA_Added"));
  EXPECT_FALSE(fs::exists(SettingsPath()));
}

TEST_F(PlotCommandsTest, FailedCheckKeepsTheDialogOpenAndTheSettingsFileUnchanged) {
  output::PlotSettings stored;
  stored.SetPrinterName("VELTA_Spare");
  ASSERT_TRUE(app->Settings().Store(stored));
  // The raw bytes are the reference, so even a rewrite of the file with one changed field would be
  // noticed.
  const auto before = Slurp(SettingsPath());
  struct Case {
    CuttingEntries entries;
    QString message;
  };
  // Each case has one wrong entry: a scale of 0, a knife offset of 1.5 above its limit of 1, and
  // an origin offset of -6 below -5. The entries before it are valid, so the message can only come
  // from the intended check.
  const Case cases[] = {
      {{"VELTA_Cutter", "0"}, "Invalidate scale on paper aspect"},
      {{"VELTA_Cutter", "1", "1.5"}, "The knife offset must be between 0 and 1 mm."},
      {{"VELTA_Cutter", "1", "0.5", "0", "-6"}, "The origin offset must be between -5 and 5 mm."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    QStringList shown;
    bool stayedOpen = false;
    OnNextModal<editor::CPlotDlg>([&](editor::CPlotDlg& dialog) {
      dialog.showMessage = [&](const QString& text) { shown << text; };
      Fill(dialog, c.entries);
      ClickOk(dialog);
      // Read between the failed OK and the reject, the only moment that tells whether the check
      // kept the dialog open.
      stayedOpen = dialog.isVisible();
      // Needed to end the modal loop; without it RunCommand would not return.
      dialog.reject();
    });
    Frame()->RunCommand(CommandId::Plot);
    EXPECT_EQ(shown, QStringList{c.message});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Slurp(SettingsPath()), before);
  }
  EXPECT_FALSE(ProgressWindow());
}

TEST_F(PlotCommandsTest, RefusedJobIsOneMessageWithNothingQueuedOrStored) {
  const std::size_t jobsBefore = QueueJobs("VELTA_Refuses").size();
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) {
    Fill(dialog, {"VELTA_Refuses"});
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::Plot);
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("not accepting jobs"), std::string::npos)
      << notifier.entries[0].text;
  EXPECT_EQ(QueueJobs("VELTA_Refuses").size(), jobsBefore);
  // No settings were stored before, so the absence of the file shows that the accepted entries
  // were held back until the queue had taken the job.
  EXPECT_FALSE(fs::exists(SettingsPath()));
  EXPECT_FALSE(fs::exists(UserPath("/veltaplot.plt")));
  EXPECT_FALSE(ProgressWindow());
}

TEST_F(PlotCommandsTest, NoCutterChosenIsOneMessageAndNothingIsWritten) {
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) {
    // Clears the text directly, because Fill treats an empty printer as leaving the choice alone.
    dialog.printerBox->setEditText("");
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::Plot);
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_EQ(notifier.entries[0].text, "no printter selected");
  EXPECT_FALSE(fs::exists(SettingsPath()));
  EXPECT_FALSE(fs::exists(UserPath("/veltaplot.plt")));
}

// The job file cannot be written on a full disk: a tmpfs over the user folder, filled up.
TEST_F(PlotCommandsTest, FullDiskIsOneMessageWithNothingQueuedAndSettingsKept) {
  const std::string disk = (fs::path(UserFolder()) / "disk").string();
  fs::create_directories(disk);
  // Mounting needs rights that not every test machine grants, so the test is skipped there instead
  // of failing.
  if (std::system(("mount -t tmpfs -o size=64k tmpfs '" + disk + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "tmpfs cannot be mounted here";
  }
  ::setenv("KERFSTUDIO_HOME", disk.c_str(), 1);
  // The new file system is empty and hides what lay below it, so the Config folder has to be made
  // again.
  fs::create_directories(UserPath("/Config"));
  output::PlotSettings stored;
  stored.SetPrinterName("VELTA_Cutter");
  ASSERT_TRUE(settings::SettingsStore::ForUser().Store(stored));
  const std::string before = Slurp(SettingsPath());
  {
    // Writes blocks until one fails; 64k holds at most 16 blocks of 4096 bytes. The flush after
    // each block brings the error out at once. The settings were stored before this, while there
    // was room.
    std::ofstream filler(UserPath("/filler"), std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }
  const std::size_t jobsBefore = QueueJobs("VELTA_Cutter").size();
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) {
    // Differs from the stored value, so that settings saved by mistake would change the file's
    // bytes.
    dialog.knifeOffsetEdit->setText("0.5");
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::Plot);
  // The results are copied now and checked after the unmount. The files vanish with the tmpfs, and
  // an ASSERT failing before that would leave it mounted.
  const auto messages = notifier.entries;
  const std::string after = Slurp(SettingsPath());
  const bool jobLeft = fs::exists(UserPath("/veltaplot.plt"));
  ::setenv("KERFSTUDIO_HOME", fs::path(disk).parent_path().c_str(), 1);
  std::system(("umount '" + disk + "'").c_str());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Failed to create plt file!");
  EXPECT_EQ(after, before);
  EXPECT_FALSE(jobLeft);
  EXPECT_EQ(QueueJobs("VELTA_Cutter").size(), jobsBefore);
}

TEST_F(PlotCommandsTest, StoppedQueueIsShownWithItsReasonAndTheJobCanBeCancelled) {
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) {
    Fill(dialog, {"VELTA_Stopped"});
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::Plot);
  editor::JobProgressWindow* window = ProgressWindow();
  ASSERT_TRUE(window);
  // The state is reached through events as the window follows the queue, so it has to be waited
  // for and cannot be checked right after the command.
  ASSERT_TRUE(Until([&] { return window->State() == platform::JobState::Stopped; }));
  EXPECT_EQ(window->StatusText(), "Stopped: cutter switched off");
  // The editor goes on working meanwhile.
  Frame()->RunCommand(CommandId::ZoomIn);
  window->cancelButton->click();
  // Cancelling is not immediate either: the window follows on until the job has ended, and then
  // its button must be disabled.
  ASSERT_TRUE(Until([&] { return !window->Following(); }));
  EXPECT_EQ(window->State(), platform::JobState::Cancelled);
  EXPECT_FALSE(window->cancelButton->isEnabled());
}

TEST_F(PlotCommandsTest, AdjustCutsTheBareRectangleAndTheNextPlotUsesTheCalibration) {
  // Taken before the calibration exists, as the only way to show later that it changes the job.
  const std::string uncalibrated = Kerfcut({});
  fs::remove(DeviceOutput("cutter.plt"));
  QStringList shown;
  OnNextModal<editor::CAdjustDlg>([&](editor::CAdjustDlg& dialog) {
    dialog.showMessage = [&](const QString& text) { shown << text; };
    // The test button opens the plot dialog from within the adjust dialog, so its answer is armed
    // before the click, which returns only when the plot dialog has closed.
    OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& plot) {
      Fill(plot, {"VELTA_Cutter"});
      ClickOk(plot);
    });
    dialog.testButton->click();
    ClickOk(dialog);  // nothing measured yet: stays open
    // The measured sides have a ratio of about 0.680, against 0.667 for the 3937 by 5905 rectangle
    // in the job, so the two directions need different corrections.
    dialog.measuredLengthEdit->setText("10.1");
    dialog.measuredWidthEdit->setText("14.85");
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::AdjustPlotter);
  ASSERT_TRUE(Until([&] { return kerf::testing::WaitForLastJob("VELTA_Cutter").name == "Test"; }));
  // The path starts at 5905,0, goes round the other three corners and returns there, which closes
  // the rectangle. Nothing of the open design is in it.
  EXPECT_EQ(Received("cutter.plt"),
            "IN;SP1;LT;\r\nPU5905,0;PD5905,3937,0,3937,0,0,5905,0;PU0,0;\r\nPG;");
  // The first text comes from the OK without measurements, the second from the one that stored
  // them.
  EXPECT_EQ(shown, QStringList(
                       {"Enter the measured length.", "The plotter calibration has been stored."}));

  // Removes the test rectangle, which would otherwise end the wait below before the new job
  // arrives.
  fs::remove(DeviceOutput("cutter.plt"));
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) {
    EXPECT_EQ(dialog.printerBox->currentText(), "VELTA_Cutter");  // stored by the test
    ClickOk(dialog);
  });
  Frame()->RunCommand(CommandId::Plot);
  ASSERT_TRUE(Until([&] { return !Received("cutter.plt").empty(); }));
  // Runs after the calibration was stored, so the program has to pick it up from the same user
  // folder as the application.
  const std::string calibrated = Kerfcut({});
  EXPECT_EQ(Received("cutter.plt"), calibrated);
  EXPECT_NE(calibrated, uncalibrated);
}

TEST_F(PlotCommandsTest, PreviewTogglesFromTheRealJobAndLeavesNoFile) {
  // Without stored settings the preview asks; Cancel shows nothing.
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) { dialog.reject(); });
  Frame()->RunCommand(CommandId::PlotPreview);
  editor::CCutView& view = Active()->View();
  EXPECT_FALSE(view.Preview());
  EXPECT_FALSE(fs::exists(SettingsPath()));

  // OK with the dialog's own values is enough: the settings are stored and the preview follows in
  // the same command.
  OnNextModal<editor::CPlotDlg>([](editor::CPlotDlg& dialog) { ClickOk(dialog); });
  Frame()->RunCommand(CommandId::PlotPreview);
  ASSERT_TRUE(view.Preview());
  EXPECT_TRUE(fs::exists(SettingsPath()));
  // Refreshes the actions by hand, so that the check mark reflects the new state when it is read.
  Frame()->UpdateCommandStates();
  EXPECT_TRUE(Frame()->Action(CommandId::PlotPreview)->isChecked());
  // The layer-2 line of the design, read back as one polyline at its own place.
  const document::CPattern& paths = view.Preview()->Paths();
  // The saved design has two lines but the job holds one. The count is asserted because the next
  // lines read the first path.
  ASSERT_EQ(paths.Count(), 1);
  // The job's coordinates are whole numbers, so a position read back from it can differ slightly
  // from the design's.
  EXPECT_NEAR(paths.GetAt(0)->bounds.minX, 2.0f, 0.003f);
  EXPECT_NEAR(paths.GetAt(0)->bounds.maxX, 10.0f, 0.003f);
  EXPECT_FALSE(fs::exists(UserPath("/Preview.tmp")));
  // Navigation works on the preview.
  Frame()->RunCommand(CommandId::ZoomIn);
  Frame()->RunCommand(CommandId::Fit);

  Frame()->RunCommand(CommandId::BladePath);
  // One polyline gives one blade path. Switching it off below empties the list but leaves the
  // preview itself on.
  EXPECT_EQ(view.Preview()->BladePath().size(), 1u);
  Frame()->RunCommand(CommandId::BladePath);
  EXPECT_TRUE(view.Preview()->BladePath().empty());

  Frame()->RunCommand(CommandId::PlotPreview);
  EXPECT_FALSE(view.Preview());
  Frame()->UpdateCommandStates();
  EXPECT_FALSE(Frame()->Action(CommandId::PlotPreview)->isChecked());
  EXPECT_FALSE(fs::exists(UserPath("/Preview.tmp")));
  EXPECT_TRUE(notifier.entries.empty());
}

}  // namespace
}  // namespace kerf::shell::tests
