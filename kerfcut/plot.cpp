// `kerfcut plot DESIGN [-o JOB] [--printer NAME] [...]`: cuts a design the way the Plot
// command does, with the cutting settings of "pltset.esf" and each option overriding one
// of them, into a job file or straight to a cutter queue. The sign-making options apply
// on top; a design split into panels gives one job per panel.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "kerfcut/cut_option_args.h"
#include "kerfcut/job_output.h"
#include "kerfcut/open_document.h"
#include "kerfcut/process_end.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"
#include "output/plot_jobs.h"
#include "output/plot_settings.h"
#include "platform/spooler.h"

namespace kerf::cli {

namespace {

constexpr char PlotUsage[] =
    "usage: kerfcut plot DESIGN [-o JOB] [--printer NAME] [--knife-offset MM]\n"
    "                    [--paper-scale F] [--knife-scale F] [--origin-offset PAPER_MM,KNIFE_MM]\n"
    "                    [--weed-box MM] [--weed-lines] [--overcut MM] [--mirror]\n"
    "                    [--panel-width MM] [--panel-overlap MM] [--order inside-out]\n";

// The cutting dialog's checks and messages.
constexpr char PaperScaleMessage[] = "Invalidate scale on paper aspect";
constexpr char KnifeScaleMessage[] = "Invalidate scale on pen aspect";
constexpr char KnifeOffsetMessage[] = "Knife offset must be between 0 and 1 mm";
constexpr char OriginOffsetMessage[] = "Origin offset must be between -5 and 5 mm";

struct PlotOptions {
  std::string design;
  std::optional<std::string> job;
  std::optional<std::string> printer;
  std::optional<std::string> knifeOffset;
  std::optional<std::string> paperScale;
  std::optional<std::string> knifeScale;
  std::optional<std::string> originOffset;
  output::CutOptions cut;
};

std::optional<PlotOptions> ParsePlot(Args args) {
  PlotOptions options;
  bool haveDesign = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionParse cutOption = ParseCutOption(args, i, options.cut);
    if (cutOption == OptionParse::Bad) return std::nullopt;
    if (cutOption == OptionParse::Taken) continue;
    const std::string& arg = args[i];
    std::optional<std::string>* value = nullptr;
    if (arg == "-o") value = &options.job;
    if (arg == "--printer") value = &options.printer;
    if (arg == "--knife-offset") value = &options.knifeOffset;
    if (arg == "--paper-scale") value = &options.paperScale;
    if (arg == "--knife-scale") value = &options.knifeScale;
    if (arg == "--origin-offset") value = &options.originOffset;
    if (value != nullptr) {
      if (i + 1 == args.size()) return std::nullopt;
      *value = args[++i];
    } else if (arg.starts_with("-") || haveDesign) {
      return std::nullopt;
    } else {
      options.design = arg;
      haveDesign = true;
    }
  }
  if (!haveDesign || (options.job && options.printer)) return std::nullopt;
  return options;
}

// Reads `text` as a number into `out` when it lies in [low, high] (as a 32-bit float,
// like the dialog's member); otherwise reports `message`.
bool CheckedValue(const std::string& text, float low, float high, const char* message, float& out,
                  Notifier& notifier) {
  const std::optional<double> number = ParseNumber(text);
  const float value = number ? static_cast<float>(*number) : 0.0f;
  if (!number || value < low || value > high) {
    notifier.Error(message);
    return false;
  }
  out = value;
  return true;
}

// Applies the options over the stored settings, with the dialog's ranges; lengths are
// given in mm and kept in cm.
bool ApplyOptions(const PlotOptions& options, output::PlotSettings& settings, Notifier& notifier) {
  if (options.printer) settings.SetPrinterName(*options.printer);
  if (options.paperScale && !CheckedValue(*options.paperScale, 0.0001f, 10000.0f, PaperScaleMessage,
                                          settings.paperScale, notifier)) {
    return false;
  }
  if (options.knifeScale && !CheckedValue(*options.knifeScale, 0.0001f, 10000.0f, KnifeScaleMessage,
                                          settings.knifeScale, notifier)) {
    return false;
  }
  if (options.knifeOffset) {
    float mm = 0.0f;
    if (!CheckedValue(*options.knifeOffset, 0.0f, 1.0f, KnifeOffsetMessage, mm, notifier)) {
      return false;
    }
    settings.knifeOffset = mm * 0.1f;
  }
  if (options.originOffset) {
    const std::size_t comma = options.originOffset->find(',');
    if (comma == std::string::npos) {
      notifier.Error(OriginOffsetMessage);
      return false;
    }
    float paper = 0.0f, knife = 0.0f;
    if (!CheckedValue(options.originOffset->substr(0, comma), -5.0f, 5.0f, OriginOffsetMessage,
                      paper, notifier) ||
        !CheckedValue(options.originOffset->substr(comma + 1), -5.0f, 5.0f, OriginOffsetMessage,
                      knife, notifier)) {
      return false;
    }
    settings.offsetPaper = paper * 0.1f;
    settings.offsetKnife = knife * 0.1f;
  }
  return true;
}

// One spooler document per panel, in order, named after the design and the panel.
int SendToCutter(const document::CCutDoc& doc, const output::PlotSettings& settings,
                 const PlotOptions& options, const std::string& jobPath, Notifier& notifier) {
  const int count = output::PlotJobCount(doc, options.cut);
  for (int panel = 0; panel < count; ++panel) {
    if (!output::WritePlotJob(doc, settings, jobPath, notifier, ProgressOnStderr(options.design),
                              options.cut, panel)) {
      return ExitFailed;
    }
    const bool sent = platform::SendFileToPrinter(
        settings.PrinterName(), jobPath, output::PlotDocumentName(options.design, panel, count),
        notifier);
    std::error_code ignored;
    std::filesystem::remove(jobPath, ignored);
    if (!sent) return ExitFailed;
  }
  return ExitOk;
}

int WriteJobs(const document::CCutDoc& doc, const output::PlotSettings& settings,
              const PlotOptions& options, const std::string& jobPath, Notifier& notifier) {
  const int count = output::PlotJobCount(doc, options.cut);
  for (int panel = 0; panel < count; ++panel) {
    if (!output::WritePlotJob(doc, settings, PanelJobPath(jobPath, panel, count), notifier,
                              ProgressOnStderr(options.design), options.cut, panel)) {
      return ExitFailed;
    }
  }
  return ExitOk;
}

}  // namespace

int RunPlot(Args args) {
  const std::optional<PlotOptions> options = ParsePlot(args);
  if (!options) {
    std::cerr << PlotUsage;
    return ExitUsage;
  }
  StderrNotifier notifier;
  output::PlotSettings settings;
  settings.Load(notifier);
  if (!ApplyOptions(*options, settings, notifier)) return ExitUsage;
  if (!CheckCutOptionRanges(options->cut, notifier)) return ExitUsage;

  // A job for a cutter passes through the program folder's job file, as in the editor.
  const std::string jobPath = options->printer
                                  ? output::PlotJobPath()
                                  : options->job.value_or(DefaultJobPath(options->design));
  if (WouldOverwrite(options->design, jobPath)) {
    notifier.Error("the job would overwrite the design " + options->design +
                   "; name another file with -o");
    return ExitUsage;
  }
  const auto opened = OpenDesign(options->design, notifier);
  if (!opened) return ExitFailed;
  const document::CCutDoc& doc = *opened->doc;
  if (options->printer) return SendToCutter(doc, settings, *options, jobPath, notifier);
  return EndProcess(WriteJobs(doc, settings, *options, jobPath, notifier));
}

}  // namespace kerf::cli
