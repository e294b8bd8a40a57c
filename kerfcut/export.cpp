// `kerfcut export DESIGN OUT.svg`: opens any design the editor opens and writes it as an
// SVG drawing in millimetres, as the editor's File Export does.
#include <iostream>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "kerfcut/open_document.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"

namespace kerf::cli {

int RunExport(Args args, const Settings& store) {
  std::vector<std::string> rest;
  int page = 0;
  if (!TakePageOption(args, rest, page, "export")) return ExitUsage;
  args = rest;
  if (args.size() != 2 || args[0].starts_with("--") || args[1].starts_with("--")) {
    std::cerr << "usage: kerfcut export DESIGN OUT.svg\n";
    return ExitUsage;
  }
  const std::string& out = args[1];
  if (document::PathExtension(out) != ".SVG") {
    std::cerr << "kerfcut export: the output must be an .svg file: " << out << '\n';
    return ExitUsage;
  }
  StderrNotifier notifier;
  const std::unique_ptr<OpenedDesign> design = OpenDesign(args[0], store, notifier, page);
  if (!design) return ExitFailed;
  return WriteDesign(*design, out, notifier) ? ExitOk : ExitFailed;
}

}  // namespace kerf::cli
