// The cutting commands; see plot_commands.h. Each writes its job to the user's folder,
// hands it to the spooler and removes it; the cutting settings are stored only once the
// step they were asked for has succeeded, so any failure leaves the stored ones as they were.
#include "shell/app/plot_commands.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <filesystem>
#include <memory>
#include <string>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/pattern.h"
#include "editor/adjust_dialog.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/job_progress_window.h"
#include "editor/plot_dialog.h"
#include "editor/plot_preview.h"
#include "language/language.h"
#include "output/plot_jobs.h"
#include "output/plotter_adjust.h"
#include "platform/spooler.h"
#include "settings/settings_store.h"
#include "shell/app/weeding_commands.h"

namespace kerf::shell {

namespace {

namespace fs = std::filesystem;

constexpr char NoPrinterText[] = "no printter selected";
constexpr int MovedKey = 1120;           // "Messagebox": the design moved to fit its weed box
constexpr int CutShortKey = 1121;        // "Messagebox": paths cut short at the margins
constexpr int CutShortInFileKey = 1122;  // "Messagebox": the same, in a job file

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

Notifier& Note(const CommandContext& c) {
  return c.app.GetNotifier();
}
document::CAttribute& Attributes(const CommandContext& c) {
  return c.app.Attribute();
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

settings::SettingsStore& Store(const CommandContext& c) {
  return c.app.Settings();
}

// The settings the user accepted; a file that cannot be written is said once.
void StoreSettings(const CommandContext& c, const output::PlotSettings& settings) {
  if (!Store(c).Store(settings)) {
    Note(c).Error("The cutting settings could not be stored in " +
                  Store(c).PathOf(settings::SettingsStore::PlotFile) + ".");
  }
}

// The sign-making options the user accepted, in their own record beside the settings.
void StoreOptions(const CommandContext& c, const output::CutOptions& options) {
  if (!Store(c).Store(options)) {
    Note(c).Error("The cutting options could not be stored in " +
                  Store(c).PathOf(settings::SettingsStore::CutOptionsFile) + ".");
  }
}

QString MessageText(const CommandContext& c, int key) {
  return QString::fromStdString(language::LookUpText(Attributes(c), "Messagebox", key));
}

// The weed box did not fit where the design lies, so the job moved it onto the page.
void ShowMoved(CommandContext& c, const output::JobReport& report) {
  if (report.moved.x == 0.0f && report.moved.y == 0.0f) return;
  c.ui.StatusLine().showMessage(MessageText(c, MovedKey)
                                    .arg(report.moved.x * 10.0f, 0, 'f', 1)
                                    .arg(report.moved.y * 10.0f, 0, 'f', 1));
}

// Paths the margins cut short would reach the cutter as open shapes: the user decides.
bool GoOnDespiteCutShort(CommandContext& c, const output::JobReport& report) {
  if (report.cutShort == 0) return true;
  return QMessageBox::question(&c.ui.Window(), QStringLiteral("kerfstudio"),
                               MessageText(c, CutShortKey).arg(report.cutShort)) ==
         QMessageBox::Yes;
}

// The jobs written to the file the user named, one file per panel as kerfcut names them.
// Paths cut short are said afterwards: the file can be looked at before it is sent.
bool PlotToFile(CommandContext& c, const output::PlotSettings& settings,
                const output::CutOptions& options, const std::string& jobFile) {
  const document::CCutDoc& doc = c.active->Document();
  const int count = output::PlotJobCount(doc, options);
  for (int panel = 0; panel < count; ++panel) {
    output::JobReport report;
    WaitCursor wait;
    if (!output::WritePlotJob(doc, settings, output::PanelJobPath(jobFile, panel, count), Note(c),
                              {}, options, panel, &report)) {
      return false;
    }
    ShowMoved(c, report);
    if (report.cutShort > 0) {
      Note(c).Warning(MessageText(c, CutShortInFileKey).arg(report.cutShort).toStdString());
    }
  }
  return true;
}

// Runs the cutting dialog; false when it was not ended with OK.
bool AskSettings(CommandContext& c, output::PlotSettings& settings,
                 output::CutOptions* options = nullptr, std::string* jobFile = nullptr) {
  editor::CPlotDlg dialog(Attributes(c), Store(c), Note(c), &c.ui.Window());
  if (dialog.exec() != QDialog::Accepted) return false;
  settings = dialog.Settings();
  if (options) *options = dialog.CutOptions();
  if (jobFile) *jobFile = dialog.JobFile();
  return true;
}

// Hands the written job to the cutter, removes the file and follows the job in a window of
// its own. False, reported, when the spooler did not take it (nothing is left queued).
bool SendJob(CommandContext& c, const output::PlotSettings& settings, const std::string& jobPath,
             const std::string& documentName) {
  const int jobId = platform::SendFileAsJob(settings.PrinterName(), jobPath, documentName, Note(c));
  RemoveFile(jobPath);
  if (jobId == 0) return false;
  auto* window =
      new editor::JobProgressWindow(Attributes(c), settings.PrinterName(), jobId,
                                    QString::fromStdString(documentName), &c.ui.Window());
  window->show();
  return true;
}

// The blade path over the preview, at the knife offset the user says is in the cutter.
void UpdateBladePath(editor::CCutView& view, float knifeOffset) {
  std::unique_ptr<editor::PlotPreview> preview = view.TakePreview();
  if (!preview) return;
  if (view.showBladePath) {
    preview->SetBladePath(knifeOffset);
  } else {
    preview->ClearBladePath();
  }
  view.SetPreview(std::move(preview));
}

// The knife offset the overlay simulates: the blade the user says is in the cutter.
float StoredKnifeOffset(const CommandContext& c) {
  return Store(c).Plot().value.knifeOffset;
}

}  // namespace

// A design split into panels goes to the cutter as one spooler document per panel, each
// named after the document and its panel, so the user loads the material between them.
void OnPlot(CommandContext& c) {
  output::PlotSettings settings;
  output::CutOptions options;
  std::string jobFile;
  if (!AskSettings(c, settings, &options, &jobFile)) return;
  if (!WeedingAllowsPlot(c)) return;
  Notifier& notifier = Note(c);
  if (!jobFile.empty()) {
    if (PlotToFile(c, settings, options, jobFile)) {
      StoreSettings(c, settings);
      StoreOptions(c, options);
    }
    return;
  }
  if (settings.PrinterName().empty()) {
    notifier.Error(NoPrinterText);
    return;
  }
  const document::CCutDoc& doc = c.active->Document();
  const std::string jobPath = output::PlotJobPath();
  const int count = output::PlotJobCount(doc, options);
  for (int panel = 0; panel < count; ++panel) {
    output::JobReport report;
    {
      WaitCursor wait;
      if (!output::WritePlotJob(doc, settings, jobPath, notifier, {}, options, panel, &report)) {
        return;
      }
    }
    ShowMoved(c, report);
    if (!GoOnDespiteCutShort(c, report)) {
      RemoveFile(jobPath);
      return;
    }
    if (!SendJob(c, settings, jobPath, output::PlotDocumentName(doc.GetPathName(), panel, count)))
      return;
  }
  StoreSettings(c, settings);
  StoreOptions(c, options);
}

void OnPlotSetup(CommandContext& c) {
  output::PlotSettings settings;
  output::CutOptions options;
  if (!AskSettings(c, settings, &options)) return;
  StoreSettings(c, settings);
  StoreOptions(c, options);
}

void OnPlotPreview(CommandContext& c) {
  editor::CCutView& view = c.active->View();
  if (view.Preview()) {
    view.SetPreview(nullptr);
    return;
  }
  Notifier& notifier = Note(c);
  output::PlotSettings settings;
  output::CutOptions options;
  const bool asked = !Store(c).Plot().stored;
  if (asked) {
    if (!AskSettings(c, settings, &options)) return;
  } else {
    settings = Store(c).Plot().value;
    options = Store(c).CutOptions().value;
  }
  WaitCursor wait;
  // With panels the preview shows the first one: what the cutter gets first.
  std::unique_ptr<editor::PlotPreview> preview = editor::MakePlotPreview(
      c.active->Document(), settings, options, output::PreviewJobPath(), notifier);
  const bool written = preview != nullptr;
  if (asked && written) {
    StoreSettings(c, settings);
    StoreOptions(c, options);
  }
  // A job that could not be written previews as nothing, its reason already said.
  if (!preview)
    preview = std::make_unique<editor::PlotPreview>(document::CPattern{}, output::RunKinds{});
  if (view.showBladePath) preview->SetBladePath(settings.knifeOffset);
  view.SetPreview(std::move(preview));
}

void OnBladePath(CommandContext& c) {
  editor::CCutView& view = c.active->View();
  view.showBladePath = !view.showBladePath;
  UpdateBladePath(view, view.showBladePath ? StoredKnifeOffset(c) : 0.0f);
  view.InvalidatePicture();
}

bool PreviewShown(const CommandContext& c) {
  return c.active && c.active->View().Preview() != nullptr;
}

bool BladePathShown(const CommandContext& c) {
  return c.active && c.active->View().showBladePath;
}

void OnAdjustPlotter(CommandContext& c) {
  // A selection band being dragged would outlive the dialog's modal loop.
  if (c.active) c.active->View().SelectTool().Cancel();
  editor::CAdjustDlg dialog(Attributes(c), Note(c), &c.ui.Window());
  dialog.runTest = [&c](float length, float width) {
    output::PlotSettings settings;
    if (!AskSettings(c, settings)) return;
    Notifier& notifier = Note(c);
    if (settings.PrinterName().empty()) {
      notifier.Error(NoPrinterText);
      return;
    }
    const std::string jobPath = output::PlotJobPath();
    if (!output::WriteAdjustTestJob(length, width, jobPath, notifier)) return;
    if (SendJob(c, settings, jobPath, "Test")) StoreSettings(c, settings);
  };
  dialog.exec();
}

}  // namespace kerf::shell
