// `kerfcut preview DESIGN -o JOB`: the job the plot preview reads back, written where a
// script can inspect it: direct mapping, "Saved Paper" placement, no origin offsets.
#include <iostream>
#include <optional>
#include <string>

#include "kerfcut/job_output.h"
#include "kerfcut/open_document.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"
#include "output/plot_command.h"
#include "output/plot_settings.h"

namespace kerf::cli {

namespace {
constexpr char PreviewUsage[] = "usage: kerfcut preview DESIGN -o JOB\n";
}  // namespace

int RunPreview(Args args) {
  std::optional<std::string> design, job;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size() && !job) {
      job = args[++i];
    } else if (!args[i].starts_with("-") && !design) {
      design = args[i];
    } else {
      design.reset();
      break;
    }
  }
  if (!design || !job) {
    std::cerr << PreviewUsage;
    return ExitUsage;
  }
  StderrNotifier notifier;
  if (WouldOverwrite(*design, *job)) {
    notifier.Error("the job would overwrite the design " + *design + "; name another file with -o");
    return ExitUsage;
  }
  // Without a settings file the editor would ask through the cutting dialog; a script
  // gets the dialog's defaults.
  output::PlotSettings settings;
  settings.Load(notifier);
  const auto opened = OpenDesign(*design, notifier);
  if (!opened) return ExitFailed;
  const document::CCutDoc& doc = *opened->doc;
  return output::WritePreviewJob(doc, settings, *job, notifier, ProgressOnStderr(*design))
             ? ExitOk
             : ExitFailed;
}

}  // namespace kerf::cli
