// `kerfcut preview DESIGN -o JOB [--blade-path [--blade-offset MM]]`: the job the plot preview
// reads back, written where a script can inspect it: direct mapping, "Saved Paper" placement,
// no origin offsets. With --blade-path, the file gets instead where the drag knife's blade tip
// travels for that job (HPGL, or SVG when the name ends in ".svg"), with the stored knife
// offset or the one given.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "document/pattern.h"
#include "import/plt_reader.h"
#include "kerfcut/blade_path_output.h"
#include "kerfcut/cut_option_args.h"
#include "kerfcut/job_output.h"
#include "kerfcut/open_document.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"
#include "output/blade_path.h"
#include "output/plot_jobs.h"
#include "output/plot_settings.h"
#include "settings/settings_store.h"

namespace kerf::cli {

namespace {

constexpr char PreviewUsage[] =
    "usage: kerfcut preview DESIGN -o JOB [--blade-path [--blade-offset MM]]\n"
    "                       [--weed-box MM] [--weed-lines] [--overcut MM] [--mirror]\n"
    "                       [--panel-width MM] [--panel-overlap MM] [--order inside-out]\n";
constexpr char BladeOffsetMessage[] = "Knife offset must be between 0 and 1 mm";

struct PreviewOptions {
  std::string design;
  std::string out;
  bool bladePath = false;
  std::optional<std::string> bladeOffset;
  output::CutOptions cut;
};

std::optional<PreviewOptions> ParsePreview(Args args) {
  PreviewOptions options;
  std::optional<std::string> design, out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionParse cutOption = ParseCutOption(args, i, options.cut);
    if (cutOption == OptionParse::Bad) return std::nullopt;
    if (cutOption == OptionParse::Taken) continue;
    const std::string& arg = args[i];
    if (arg == "-o" && i + 1 < args.size() && !out) {
      out = args[++i];
    } else if (arg == "--blade-path" && !options.bladePath) {
      options.bladePath = true;
    } else if (arg == "--blade-offset" && i + 1 < args.size() && !options.bladeOffset) {
      options.bladeOffset = args[++i];
    } else if (!arg.starts_with("-") && !design) {
      design = arg;
    } else {
      return std::nullopt;
    }
  }
  if (!design || !out || (options.bladeOffset && !options.bladePath)) return std::nullopt;
  // The blade's path is simulated over one job.
  if (options.bladePath && options.cut.panels.width > 0.0f) return std::nullopt;
  options.design = *design;
  options.out = *out;
  return options;
}

bool EndsWithSvg(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".svg";
}

// The preview job, read back as the editor's preview reads it, then the tip simulated over
// every stroke. The job goes to the user folder's temporary file, which is removed after.
int WriteBladePath(const document::CCutDoc& doc, const output::PlotSettings& settings,
                   const PreviewOptions& options, float bladeOffset, Notifier& notifier) {
  const std::string jobPath = output::PreviewJobPath();
  if (!output::WritePreviewJob(doc, settings, jobPath, notifier, ProgressOnStderr(options.design),
                               options.cut)) {
    return ExitFailed;
  }
  document::CPattern imported;
  import::CPltReader reader(notifier);
  const bool read = reader.ImportFile(jobPath, imported);
  std::error_code ignored;
  std::filesystem::remove(jobPath, ignored);
  if (!read) return ExitFailed;
  const auto paths = output::BladeTipPaths(imported.Elements(), bladeOffset);

  std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
  if (EndsWithSvg(options.out)) {
    WriteTipPathsSvg(paths, out);
  } else {
    WriteTipPathsHpgl(paths, out);
  }
  out.flush();
  if (!out) {
    notifier.Error("cannot write " + options.out);
    out.close();
    std::filesystem::remove(options.out, ignored);
    return ExitFailed;
  }
  return ExitOk;
}

}  // namespace

int RunPreview(Args args, const Settings& store) {
  std::vector<std::string> rest;
  int page = 0;
  if (!TakePageOption(args, rest, page, "preview")) return ExitUsage;
  args = rest;
  const std::optional<PreviewOptions> options = ParsePreview(args);
  if (!options) {
    std::cerr << PreviewUsage;
    return ExitUsage;
  }
  StderrNotifier notifier;
  if (WouldOverwrite(options->design, options->out)) {
    notifier.Error("the job would overwrite the design " + options->design +
                   "; name another file with -o");
    return ExitUsage;
  }
  // Without a settings file the editor would ask through the cutting dialog; a script
  // gets the dialog's defaults.
  const output::PlotSettings& settings = store.Plot().value;
  Retell(store.Plot(), notifier);
  float bladeOffset = settings.knifeOffset;
  if (options->bladeOffset) {
    const std::optional<double> mm = ParseNumber(*options->bladeOffset);
    if (!mm || *mm < 0.0 || *mm > 1.0) {
      notifier.Error(BladeOffsetMessage);
      return ExitUsage;
    }
    bladeOffset = static_cast<float>(*mm) * 0.1f;
  }
  if (!CheckCutOptionRanges(options->cut, notifier)) return ExitUsage;
  const auto opened = OpenDesign(options->design, store, notifier, page);
  if (!opened) return ExitFailed;
  const document::CCutDoc& doc = *opened->doc;
  if (options->bladePath) return WriteBladePath(doc, settings, *options, bladeOffset, notifier);
  // A design split into panels previews as one job per panel, named as plot names them.
  const int count = output::PlotJobCount(doc, options->cut);
  for (int panel = 0; panel < count; ++panel) {
    if (!output::WritePreviewJob(doc, settings, output::PanelJobPath(options->out, panel, count),
                                 notifier, ProgressOnStderr(options->design), options->cut,
                                 panel)) {
      return ExitFailed;
    }
  }
  return ExitOk;
}

}  // namespace kerf::cli
