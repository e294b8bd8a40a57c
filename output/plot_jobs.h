// The Plot command's job and the plot preview's job for a whole document: settings,
// origin and mapping from the page's orientation and margins, clipped to the margin
// rectangle, with the "VELTA220" definition. The editor and kerfcut both use these.
#pragma once

#include <functional>
#include <string>

#include "document/cut_doc.h"
#include "model/notifier.h"
#include "output/cut_options.h"
#include "output/plot_job.h"
#include "output/plot_settings.h"

namespace kerf::output {

using JobProgress = std::function<void(int done, int total)>;

// User folder + "/veltaplot.plt" and + "/Preview.tmp"; the user folder is created when
// missing, as the job is written there at once.
std::string PlotJobPath();
std::string PreviewJobPath();

// What a written job tells its caller beyond the bytes: how far the weed box's fit onto
// the page moved the design (cm), and how many paths the margins cut short or dropped.
struct JobReport {
  model::FPoint moved{0.0f, 0.0f};
  int cutShort = 0;
};

// The cutter's job: landscape pages (orientation 0) unrotated, any other turned by 90
// degrees, the margin rectangle's corner moved by the origin offsets. False, with the
// reason reported, when the job file could not be written.
bool WritePlotJob(const document::CCutDoc& doc, const PlotSettings& settings,
                  const std::string& jobPath, Notifier& notifier, const JobProgress& progress = {},
                  const CutOptions& options = {}, int panel = 0, JobReport* report = nullptr);

// The words that tell the user what a report holds ("" when there is nothing to say):
// "The sign was moved 3.5 mm right and 2 mm up so that its weed box lies on the page."
// and "2 paths run past the page's margins and are cut short there."
std::string MovedText(const JobReport& report);
std::string CutShortText(const JobReport& report);

// The preview's job: direct mapping, never rotated; the origin offsets are not used, and
// "Saved Paper" moves the design's box to the margin rectangle's lower-left corner.
// `runKinds`, when given, receives what each pen-down run of the job cuts, in job order.
bool WritePreviewJob(const document::CCutDoc& doc, const PlotSettings& settings,
                     const std::string& jobPath, Notifier& notifier,
                     const JobProgress& progress = {}, const CutOptions& options = {},
                     int panel = 0, RunKinds* runKinds = nullptr);

// How many jobs (panels) the options make of the document's design.
int PlotJobCount(const document::CCutDoc& doc, const CutOptions& options);

// The job file of panel `index` (from 0) of `count`: JOB itself for a single job, else
// "NAME-panelN.EXT" beside it, numbered from 1.
std::string PanelJobPath(const std::string& jobPath, int index, int count);

// The spooler's name for one job of a design: its path without the extension, and
// " panel N" (from 1) when the design is cut in more than one.
std::string PlotDocumentName(const std::string& designPath, int panel, int count);

}  // namespace kerf::output
