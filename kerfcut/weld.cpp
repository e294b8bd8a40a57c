// `kerfcut weld DESIGN OUT.vlw`: every closed shape of the design that overlaps another
// becomes the outline of their union, through the editor's own weld; the result is saved
// as a document.
#include <iostream>
#include <string>
#include <vector>

#include "document/weld.h"
#include "kerfcut/open_document.h"
#include "kerfcut/process_end.h"
#include "kerfcut/shape_messages.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"

namespace kerf::cli {

int RunWeld(Args args, const Settings& store) {
  std::vector<std::string> rest;
  int page = 0;
  if (!TakePageOption(args, rest, page, "weld")) return ExitUsage;
  args = rest;
  if (args.size() != 2 || args[0].starts_with("--") || args[1].starts_with("--")) {
    std::cerr << "usage: kerfcut weld DESIGN OUT.vlw\n";
    return ExitUsage;
  }
  const std::string& out = args[1];
  if (document::PathExtension(out) != ".VLW") {
    std::cerr << "kerfcut weld: the output must be a .vlw file: " << out << '\n';
    return ExitUsage;
  }
  StderrNotifier notifier;
  const std::unique_ptr<OpenedDesign> design = OpenDesign(args[0], store, notifier, page);
  if (!design) return ExitFailed;
  document::CCutDoc& doc = *design->doc;
  const document::WeldReport report = document::Weld(doc, AllElementIds(doc));
  // A design where nothing overlaps is saved as it is: welding it is done.
  if (report.problem != document::ShapeProblem::None &&
      report.problem != document::ShapeProblem::NothingOverlaps) {
    std::cerr << "kerfcut weld: " << ShapeProblemText(report.problem, report.problemId) << '\n';
    return EndProcess(ExitFailed);
  }
  if (report.Changed()) {
    std::cout << Counted(report.welded, "shape", "shapes") << " welded into "
              << Counted(report.outlines, "outline", "outlines") << '\n';
  } else {
    std::cout << ShapeProblemText(report.problem, -1) << '\n';
  }
  if (report.openLeft > 0) {
    std::cout << Counted(report.openLeft, "open path left as it is", "open paths left as they are")
              << '\n';
  }
  std::cout.flush();
  return EndProcess(doc.DoSave(out) ? ExitOk : ExitFailed);
}

}  // namespace kerf::cli
