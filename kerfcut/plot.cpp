// `kerfcut plot DESIGN [-o JOB] [--printer NAME] [...]`: cuts a design the way the Plot
// command does, with the cutting settings of "pltset.esf" and each option overriding one
// of them, into a job file or straight to a cutter queue. The sign-making options apply
// on top; a design split into panels gives one job per panel.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "kerfcut/cut_option_args.h"
#include "kerfcut/job_output.h"
#include "kerfcut/open_document.h"
#include "kerfcut/process_end.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"
#include "output/plot_jobs.h"
#include "output/plot_settings.h"
#include "output/setting_ranges.h"
#include "platform/spooler.h"
#include "settings/settings_store.h"

namespace kerf::cli {

namespace {

constexpr char PlotUsage[] =
    "usage: kerfcut plot DESIGN [-o JOB] [--printer NAME] [--knife-offset MM]\n"
    "                    [--paper-scale F] [--knife-scale F] [--origin-offset PAPER_MM,KNIFE_MM]\n"
    "                    [--weed-box MM] [--weed-lines] [--overcut MM] [--mirror]\n"
    "                    [--panel-width MM] [--panel-overlap MM] [--order inside-out]\n"
    "                    [--speed CM_PER_S] [--force GRAMS]\n";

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

// A number an option gives, or the message of its field when it is not one.
bool Given(const std::optional<std::string>& text, std::optional<double>& out,
           output::PlotValueFault fault, Notifier& notifier) {
  if (!text) return true;
  out = ParseNumber(*text);
  if (out) return true;
  notifier.Error(output::PlotValueMessage(fault));
  return false;
}

// Applies the options over the stored settings through the cutting dialog's one check;
// lengths are given in mm and kept in cm.
bool ApplyOptions(const PlotOptions& options, output::PlotSettings& settings, Notifier& notifier) {
  using Fault = output::PlotValueFault;
  if (options.printer) settings.SetPrinterName(*options.printer);
  output::TypedPlotValues typed;
  std::optional<std::string> paperOffset, knifeOffset;
  if (options.originOffset) {
    const std::size_t comma = options.originOffset->find(',');
    if (comma == std::string::npos) {
      notifier.Error(output::PlotValueMessage(Fault::OriginOffset));
      return false;
    }
    paperOffset = options.originOffset->substr(0, comma);
    knifeOffset = options.originOffset->substr(comma + 1);
  }
  if (!Given(options.paperScale, typed.paperScale, Fault::PaperScale, notifier) ||
      !Given(options.knifeScale, typed.knifeScale, Fault::KnifeScale, notifier) ||
      !Given(options.knifeOffset, typed.knifeOffsetMm, Fault::KnifeOffset, notifier) ||
      !Given(paperOffset, typed.offsetPaperMm, Fault::OriginOffset, notifier) ||
      !Given(knifeOffset, typed.offsetKnifeMm, Fault::OriginOffset, notifier)) {
    return false;
  }
  const Fault fault = output::CheckPlotValues(typed);
  if (fault != Fault::None) {
    notifier.Error(output::PlotValueMessage(fault));
    return false;
  }
  output::ApplyPlotValues(typed, settings);
  return true;
}

// A job moved onto the page, or with paths cut short at the margins, is still written and
// sent; what changed is said as a warning.
void WarnAbout(const output::JobReport& report, Notifier& notifier) {
  for (const std::string& text : {output::MovedText(report), output::CutShortText(report)}) {
    if (!text.empty()) notifier.Warning(text);
  }
}

// One spooler document per panel, in order, named after the design and the panel.
int SendToCutter(const document::CCutDoc& doc, const output::PlotSettings& settings,
                 const PlotOptions& options, const std::string& jobPath, Notifier& notifier) {
  const int count = output::PlotJobCount(doc, options.cut);
  for (int panel = 0; panel < count; ++panel) {
    output::JobReport report;
    if (!output::WritePlotJob(doc, settings, jobPath, notifier, ProgressOnStderr(options.design),
                              options.cut, panel, &report)) {
      return ExitFailed;
    }
    WarnAbout(report, notifier);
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
    output::JobReport report;
    if (!output::WritePlotJob(doc, settings, output::PanelJobPath(jobPath, panel, count), notifier,
                              ProgressOnStderr(options.design), options.cut, panel, &report)) {
      return ExitFailed;
    }
    WarnAbout(report, notifier);
  }
  return ExitOk;
}

}  // namespace

int RunPlot(Args args, const Settings& store) {
  std::vector<std::string> rest;
  int page = 0;
  if (!TakePageOption(args, rest, page, "plot")) return ExitUsage;
  args = rest;
  const std::optional<PlotOptions> options = ParsePlot(args);
  if (!options) {
    std::cerr << PlotUsage;
    return ExitUsage;
  }
  StderrNotifier notifier;
  output::PlotSettings settings = store.Plot().value;
  Retell(store.Plot(), notifier);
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
  const auto opened = OpenDesign(options->design, store, notifier, page);
  if (!opened) return ExitFailed;
  const document::CCutDoc& doc = *opened->doc;
  if (options->printer) return SendToCutter(doc, settings, *options, jobPath, notifier);
  return EndProcess(WriteJobs(doc, settings, *options, jobPath, notifier));
}

}  // namespace kerf::cli
