// The cutting commands; see plot_commands.h. Each writes its job to the user's folder,
// hands it to the spooler and removes it; the cutting settings are stored only once the
// step they were asked for has succeeded, so any failure leaves the stored ones as they were.
#include "shell/app/plot_commands.h"

#include <QApplication>
#include <QDialog>
#include <algorithm>
#include <cmath>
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
#include "import/plt_reader.h"
#include "model/block_ele.h"
#include "output/blade_path.h"
#include "output/cut_options_record.h"
#include "output/plot_jobs.h"
#include "output/plotter_adjust.h"
#include "platform/spooler.h"

namespace kerf::shell {

namespace {

namespace fs = std::filesystem;

constexpr char NoPrinterText[] = "no printter selected";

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

// The settings the user accepted; a file that cannot be written is said once.
void StoreSettings(const output::PlotSettings& settings, Notifier& notifier) {
  if (!settings.Save()) {
    notifier.Error("The cutting settings could not be stored in " +
                   output::PlotSettings::FilePath() + ".");
  }
}

// The sign-making options the user accepted, in their own record beside the settings.
void StoreOptions(const output::CutOptions& options, Notifier& notifier) {
  if (!output::SaveCutOptions(options)) {
    notifier.Error("The cutting options could not be stored in " + output::CutOptionsFilePath() +
                   ".");
  }
}

// Runs the cutting dialog; false when it was not ended with OK.
bool AskSettings(CommandContext& c, output::PlotSettings& settings,
                 output::CutOptions* options = nullptr) {
  editor::CPlotDlg dialog(Attributes(c), Note(c), &c.ui.Window());
  if (dialog.exec() != QDialog::Accepted) return false;
  settings = dialog.Settings();
  if (options) *options = dialog.CutOptions();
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

// The job read back through the HPGL import, its one block's members copied to the top level
// so that the view culls them one by one, as it does a document's elements.
std::unique_ptr<document::CPattern> ReadPreview(const std::string& jobPath, Notifier& notifier) {
  document::CPattern imported;
  import::CPltReader reader(notifier);
  reader.ImportFile(jobPath, imported);
  auto list = std::make_unique<document::CPattern>();
  for (const auto& element : imported.Elements()) {
    const auto* block = dynamic_cast<const model::CBlockEle*>(element.get());
    if (!block) continue;
    for (const auto& member : block->Members()) {
      std::unique_ptr<model::CElement> copy = model::FreshCopy(*member);
      copy->RecalcBounds();
      list->AddElement(std::move(copy));
    }
  }
  list->RecalcBounds();
  return list;
}

// Weed box and weed lines show in blue (0x00BBGGRR), apart from the red design cuts: a
// preview element is one of them when every point of it lies on a weeding aid, within what
// the knife offset's overshoot and the job's whole plotter units move it. Clipping to the
// margins may have cut the aid short, so its box alone would not tell.
bool LiesOn(const model::CElement& element, const output::CutPath& weed, float tolerance) {
  const model::FRect box = output::PathBounds(weed.points);
  const model::FRect& b = element.bounds;
  if (b.minX < box.minX - tolerance || b.minY < box.minY - tolerance ||
      b.maxX > box.maxX + tolerance || b.maxY > box.maxY + tolerance) {
    return false;
  }
  auto onPath = [&](model::FPoint p) {
    for (std::size_t i = 1; i < weed.points.size(); ++i) {
      const model::FPoint a = weed.points[i - 1], c = weed.points[i];
      const double dx = c.x - a.x, dy = c.y - a.y;
      const double length2 = dx * dx + dy * dy;
      double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      if (std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) <= tolerance) return true;
    }
    return false;
  };
  return !element.points.empty() && std::ranges::all_of(element.points, onPath);
}

void MarkWeedPaths(document::CPattern& preview, const output::PathList& weedPaths,
                   float knifeOffset) {
  constexpr std::uint32_t WeedColour = 0x00E08000;
  const float tolerance = 0.01f + knifeOffset;
  for (const auto& element : preview.Elements()) {
    if (!element) continue;
    for (const output::CutPath& weed : weedPaths) {
      if (LiesOn(*element, weed, tolerance)) {
        element->color = WeedColour;
        break;
      }
    }
  }
}

void UpdateBladePath(editor::CCutView& view, float knifeOffset) {
  view.bladePath.clear();
  if (view.showBladePath && view.previewList) {
    view.bladePath = output::BladeTipPaths(view.previewList->Elements(), knifeOffset);
  }
}

// The knife offset the overlay simulates: the blade the user says is in the cutter.
float StoredKnifeOffset(Notifier& notifier) {
  output::PlotSettings settings;
  settings.Load(notifier);
  return settings.knifeOffset;
}

}  // namespace

// A design split into panels goes to the cutter as one spooler document per panel, each
// named after the document and its panel, so the user loads the material between them.
void OnPlot(CommandContext& c) {
  output::PlotSettings settings;
  output::CutOptions options;
  if (!AskSettings(c, settings, &options)) return;
  Notifier& notifier = Note(c);
  if (settings.PrinterName().empty()) {
    notifier.Error(NoPrinterText);
    return;
  }
  const document::CCutDoc& doc = c.active->Document();
  const std::string jobPath = output::PlotJobPath();
  const int count = output::PlotJobCount(doc, options);
  for (int panel = 0; panel < count; ++panel) {
    {
      WaitCursor wait;
      if (!output::WritePlotJob(doc, settings, jobPath, notifier, {}, options, panel)) return;
    }
    if (!SendJob(c, settings, jobPath, output::PlotDocumentName(doc.GetPathName(), panel, count)))
      return;
  }
  StoreSettings(settings, notifier);
  StoreOptions(options, notifier);
}

void OnPlotSetup(CommandContext& c) {
  output::PlotSettings settings;
  output::CutOptions options;
  if (!AskSettings(c, settings, &options)) return;
  StoreSettings(settings, Note(c));
  StoreOptions(options, Note(c));
}

void OnPlotPreview(CommandContext& c) {
  editor::CCutView& view = c.active->View();
  if (view.previewMode) {
    view.previewList.reset();
    view.bladePath.clear();
    view.previewMode = false;
    view.InvalidatePicture();
    return;
  }
  Notifier& notifier = Note(c);
  output::PlotSettings settings;
  output::CutOptions options;
  const bool asked = !fs::exists(output::PlotSettings::FilePath());
  if (asked) {
    if (!AskSettings(c, settings, &options)) return;
  } else {
    settings.Load(notifier);
    options = output::LoadCutOptions(notifier);
  }
  WaitCursor wait;
  const std::string jobPath = output::PreviewJobPath();
  // With panels the preview shows the first one: what the cutter gets first.
  output::PathList weedPaths;
  const bool written = output::WritePreviewJob(c.active->Document(), settings, jobPath, notifier,
                                               {}, options, 0, &weedPaths);
  view.previewList = written ? ReadPreview(jobPath, notifier) : nullptr;
  if (view.previewList) MarkWeedPaths(*view.previewList, weedPaths, settings.knifeOffset);
  RemoveFile(jobPath);
  if (asked && written) {
    StoreSettings(settings, notifier);
    StoreOptions(options, notifier);
  }
  UpdateBladePath(view, settings.knifeOffset);
  view.previewMode = true;
  view.InvalidatePicture();
}

void OnBladePath(CommandContext& c) {
  editor::CCutView& view = c.active->View();
  view.showBladePath = !view.showBladePath;
  UpdateBladePath(view, view.showBladePath ? StoredKnifeOffset(Note(c)) : 0.0f);
  view.InvalidatePicture();
}

bool PreviewShown(const CommandContext& c) {
  return c.active && c.active->View().previewMode;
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
    if (SendJob(c, settings, jobPath, "Test")) StoreSettings(settings, notifier);
  };
  dialog.exec();
}

}  // namespace kerf::shell
