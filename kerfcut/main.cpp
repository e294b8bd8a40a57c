// kerfcut: the command-line front end over the kerfstudio core, for scripted and
// batch use. Each verb lives in its own file; this file only dispatches.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "kerfcut/verbs.h"
#include "model/notifier.h"
#include "settings/settings_store.h"

namespace {

using kerf::cli::Args;
using kerf::settings::SettingsStore;

struct Verb {
  std::string_view name;
  std::string_view usage;
  int (*run)(Args args, const SettingsStore& store);
};

int RunVersion(Args, const SettingsStore&) {
  std::cout << "kerfcut " << KERF_VERSION << '\n'
            << "License: GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>\n";
  return kerf::cli::ExitOk;
}

// One row per verb.
constexpr Verb Verbs[] = {
    {"version", "version", RunVersion},
    {"printers", "printers", kerf::cli::RunPrinters},
    {"send", "send FILE --printer NAME [--name DOCUMENT]", kerf::cli::RunSend},
    {"formats", "formats", kerf::cli::RunFormats},
    {"info", "info FILE [--json]", kerf::cli::RunInfo},
    {"convert", "convert IN OUT.vlw", kerf::cli::RunConvert},
    {"export", "export DESIGN OUT.svg", kerf::cli::RunExport},
    {"weld", "weld DESIGN OUT.vlw", kerf::cli::RunWeld},
    {"contour", "contour DESIGN OUT.vlw --offset MM [--inward] [--corners round|miter] [--replace]",
     kerf::cli::RunContour},
    {"check-weeding", "check-weeding DESIGN [--min-width MM] [--json]", kerf::cli::RunCheckWeeding},
    {"plot",
     "plot DESIGN [-o JOB] [--printer NAME] [--knife-offset MM] [--paper-scale F]\n"
     "         [--knife-scale F] [--origin-offset PAPER_MM,KNIFE_MM]\n"
     "         [--weed-box MM] [--weed-lines] [--overcut MM] [--mirror]\n"
     "         [--panel-width MM] [--panel-overlap MM] [--order inside-out]\n"
     "         [--speed CM_PER_S] [--force GRAMS]",
     kerf::cli::RunPlot},
    {"preview",
     "preview DESIGN -o JOB [--blade-path [--blade-offset MM]]\n"
     "         [--weed-box MM] [--weed-lines] [--overcut MM] [--mirror]\n"
     "         [--panel-width MM] [--panel-overlap MM] [--order inside-out]\n"
     "         [--speed CM_PER_S] [--force GRAMS]",
     kerf::cli::RunPreview},
#if KERF_HAVE_PICTURE_DECODER
    {"trace",
     "trace IMAGE OUT.vlw [--threshold N|auto] [--invert] [--turd-size N]\n"
     "         [--alphamax F] [--dpi N]",
     kerf::cli::RunTrace},
#endif
};

int Usage() {
  std::cerr << "usage: kerfcut VERB [ARGS]\n";
  for (const Verb& verb : Verbs) std::cerr << "  kerfcut " << verb.usage << '\n';
  std::cerr << "A verb opening a design or FILE also takes --page N: the page of a PDF to open.\n";
  return kerf::cli::ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view name = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const Verb& verb : Verbs) {
    if (verb.name != name) continue;
    // Every settings file is read here, once, and quietly: a verb says what reading a
    // record it uses said (a damaged file) where it uses it, so no other verb warns.
    SettingsStore store = SettingsStore::ForUser();
    kerf::SilentNotifier quiet;
    store.Load(quiet);
    return verb.run(args, store);
  }
  if (name == "--help" || name == "-h") {
    Usage();
    return kerf::cli::ExitOk;
  }
  std::cerr << "kerfcut: unknown verb '" << name << "'\n";
  return Usage();
}
