// Document-level cutting and preview jobs; see plot_jobs.h.
#include "output/plot_jobs.h"

#include <filesystem>

#include "model/program_folder.h"
#include "output/plot_job.h"

namespace kerf::output {

namespace {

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
                  const CutOptions& options, int panel) {
  CPlotJob job(notifier);
  ApplySettings(job, settings);
  const model::FRect margins = doc.MarginRect();
  if (doc.Page().orientation == 0) {
    job.unrotated = true;
    job.origin = {settings.offsetPaper - margins.minX, settings.offsetKnife - margins.minY};
  } else {
    job.origin = {settings.offsetKnife - margins.minX, settings.offsetPaper + margins.maxY};
  }
  job.SetClip(margins);
  return Run(job, doc, jobPath, progress, options, panel);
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
    job.origin = {margins.minX - box.minX, margins.minY - box.minY};
  }
  job.SetClip(margins);
  RunKinds written;
  job.runKinds = &written;
  if (!Run(job, doc, jobPath, progress, options, panel)) return false;
  if (runKinds != nullptr) *runKinds = std::move(written);
  return true;
}

int PlotJobCount(const document::CCutDoc& doc, const CutOptions& options) {
  return JobCount(doc.Pattern().bounds, options);
}

std::string PlotDocumentName(const std::string& designPath, int panel, int count) {
  std::string name = std::filesystem::path(designPath).replace_extension().string();
  if (count > 1) name += " panel " + std::to_string(panel + 1);
  return name;
}

}  // namespace kerf::output
