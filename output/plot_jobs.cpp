// Document-level cutting and preview jobs; see plot_jobs.h.
#include "output/plot_jobs.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "document/cut_doc.h"
#include "model/program_folder.h"
#include "output/plot_job.h"

namespace kerf::output {

namespace {

// Turns a document, its settings and its cut options into one CPlotJob run, for the cutter or the
// preview, and words the outcome for the user. Both writers fill in a fresh job's settings,
// mapping, origin and clip first and then go through Run, because Generate reads those fields
// while it writes. The naming and message helpers work from their arguments alone and can be
// called without a job.
void ApplySettings(CPlotJob& job, const PlotSettings& settings) {
  job.paperScale = settings.paperScale;
  job.knifeScale = settings.knifeScale;
  job.allElements = settings.allElements;
  job.knifeOffset = settings.knifeOffset;
}

bool Run(CPlotJob& job, const document::CCutDoc& doc, const std::string& jobPath,
         const JobProgress& progress, const CutOptions& options, int panel) {
  job.progress = progress;
  job.options = options;
  job.panel = panel;
  // Asked only when allElements is 0, and then used instead of the elements' own flags. The
  // reference to doc stays good because the job is a local of the writer that was given doc.
  job.isSelected = [&doc](const model::CElement& element) {
    return doc.Selection().Contains(element.id);
  };
  const document::CPattern& pattern = doc.Pattern();
  return job.Generate(pattern.Elements(), pattern.bounds, {&pattern.bounds, 1},
                      DefaultDefinitionName, jobPath);
}

}  // namespace

std::string PlotJobPath() {
  CreateUserFolder();
  return UserPath("/veltaplot.plt");
}
std::string PreviewJobPath() {
  CreateUserFolder();
  return UserPath("/Preview.tmp");
}

bool WritePlotJob(const document::CCutDoc& doc, const PlotSettings& settings,
                  const std::string& jobPath, Notifier& notifier, const JobProgress& progress,
                  const CutOptions& options, int panel, JobReport* report) {
  CPlotJob job(notifier);
  ApplySettings(job, settings);
  const model::FRect margins = doc.MarginRect();
  if (doc.Page().orientation == 0) {
    job.unrotated = true;
    job.origin = {settings.offsetPaper - margins.minX, settings.offsetKnife - margins.minY};
  } else {
    // On a turned page the two offsets swap axes, and the y term adds the top margin edge instead
    // of subtracting the bottom one.
    job.origin = {settings.offsetKnife - margins.minX, settings.offsetPaper + margins.maxY};
  }
  job.SetClip(margins);
  const bool written = Run(job, doc, jobPath, progress, options, panel);
  // Filled in on failure too; the values then cover only what ran before the job stopped.
  if (report != nullptr) *report = {job.moved, job.cutShort};
  return written;
}

namespace {

std::string Millimetres(float cm) {
  char text[32];
  const double mm = std::fabs(static_cast<double>(cm)) * 10.0;
  // The sign is dropped because the direction word carries it. 0.35 cm gives "3.5 mm"; 0.2 cm
  // gives "2.0", which is cut to "2 mm".
  std::string shown(text,
                    std::to_chars(text, text + sizeof text, mm, std::chars_format::fixed, 1).ptr);
  if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
  return shown + " mm";
}

}  // namespace

std::string MovedText(const JobReport& report) {
  std::string along;
  auto add = [&along](float cm, const char* positive, const char* negative) {
    if (cm == 0.0f) return;
    if (!along.empty()) along += " and ";
    along += Millimetres(cm) + " " + (cm > 0.0f ? positive : negative);
  };
  add(report.moved.x, "right", "left");
  add(report.moved.y, "up", "down");
  if (along.empty()) return {};
  return "The sign was moved " + along + " so that its weed box lies on the page.";
}

std::string CutShortText(const JobReport& report) {
  if (report.cutShort == 0) return {};
  return report.cutShort == 1
             ? std::string("1 path runs past the page's margins and is cut short there.")
             : std::to_string(report.cutShort) +
                   " paths run past the page's margins and are cut short there.";
}

bool WritePreviewJob(const document::CCutDoc& doc, const PlotSettings& settings,
                     const std::string& jobPath, Notifier& notifier, const JobProgress& progress,
                     const CutOptions& options, int panel, RunKinds* runKinds) {
  CPlotJob job(notifier);
  job.directMapping = true;
  ApplySettings(job, settings);
  const model::FRect margins = doc.MarginRect();
  if (settings.savedPaper != 0) {
    const model::FRect& box = doc.Pattern().bounds;
    // With margins.minX 1 and box.minX 4 the x origin is -3. Without savedPaper the origin stays
    // at 0, 0.
    job.origin = {margins.minX - box.minX, margins.minY - box.minY};
  }
  job.SetClip(margins);
  // Gathered in a local list, so a failed job leaves the caller's list untouched.
  RunKinds written;
  job.runKinds = &written;
  if (!Run(job, doc, jobPath, progress, options, panel)) return false;
  if (runKinds != nullptr) *runKinds = std::move(written);
  return true;
}

int PlotJobCount(const document::CCutDoc& doc, const CutOptions& options) {
  return JobCount(doc.Pattern().bounds, options);
}

std::string PanelJobPath(const std::string& jobPath, int index, int count) {
  if (count <= 1) return jobPath;
  std::filesystem::path path(jobPath);
  // Saved before it is stripped, so the panel number lands in front of it: "job.plt" with index 0
  // of 3 becomes "job-panel1.plt".
  const std::string extension = path.extension().string();
  path.replace_extension();
  return path.string() + "-panel" + std::to_string(index + 1) + extension;
}

std::string PlotDocumentName(const std::string& designPath, int panel, int count) {
  // Only the last extension goes: "sign.v2.cut" becomes "sign.v2".
  std::string name = std::filesystem::path(designPath).replace_extension().string();
  if (count > 1) name += " panel " + std::to_string(panel + 1);
  return name;
}

}  // namespace kerf::output
