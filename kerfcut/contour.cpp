// `kerfcut contour DESIGN OUT.vlw --offset MM [--inward] [--corners round|miter]
// [--replace]`: adds the offset outline of every element of the design, through the
// editor's own contour, and saves the result as a document.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "document/contour.h"
#include "kerfcut/job_output.h"
#include "kerfcut/open_document.h"
#include "kerfcut/process_end.h"
#include "kerfcut/shape_messages.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"

namespace kerf::cli {

namespace {

// Adds offset outlines to a design and saves it under a second path. RunContour settles the
// arguments and the output's extension first, so usage errors return before any design is opened.
// Contour then changes the opened document in memory, and its report decides whether DoSave runs
// at all.
constexpr const char* Usage =
    "usage: kerfcut contour DESIGN OUT.vlw --offset MM [--inward] [--corners round|miter] "
    "[--replace]\n";

}  // namespace

int RunContour(Args args, const Settings& store) {
  std::vector<std::string> rest;
  int page = 0;
  if (!TakePageOption(args, rest, page, "contour")) return ExitUsage;
  args = rest;
  std::vector<std::string> paths;
  document::ContourOptions options;
  std::optional<double> offsetMm;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--inward") {
      options.inward = true;
    } else if (arg == "--replace") {
      options.keepOriginal = false;
    } else if (arg == "--offset" && i + 1 < args.size()) {
      // Whatever follows is taken as the value, even with a leading minus sign. Only text that is
      // not a number is refused here; sign and size go on to Contour as typed.
      offsetMm = ParseNumber(args[++i]);
      if (!offsetMm) {
        std::cerr << "kerfcut contour: --offset takes a number of mm\n";
        return ExitUsage;
      }
    } else if (arg == "--corners" && i + 1 < args.size()) {
      const std::string& style = args[++i];
      if (style != "round" && style != "miter") {
        std::cerr << "kerfcut contour: --corners takes round or miter\n";
        return ExitUsage;
      }
      options.corners.style =
          style == "round" ? model::CornerStyle::Round : model::CornerStyle::Miter;
    } else if (!arg.starts_with("--")) {
      paths.push_back(arg);
    } else {
      // An --offset or --corners standing last also ends up here: with no value after it, its own
      // branch is passed over, and the leading dashes keep it from being taken as a path.
      std::cerr << "kerfcut contour: unexpected argument '" << arg << "'\n" << Usage;
      return ExitUsage;
    }
  }
  // The optional tells a missing --offset from a typed 0, so only the missing one brings up the
  // usage text.
  if (paths.size() != 2 || !offsetMm) {
    std::cerr << Usage;
    return ExitUsage;
  }
  // The comparison is with capitals while the usage shows .vlw, so it relies on PathExtension
  // returning the extension in upper case.
  if (document::PathExtension(paths[1]) != ".VLW") {
    std::cerr << "kerfcut contour: the output must be a .vlw file: " << paths[1] << '\n';
    return ExitUsage;
  }
  // Typed in mm and kept in cm: an offset of 2 becomes 0.2.
  options.distance = *offsetMm / 10.0;
  StderrNotifier notifier;
  const std::unique_ptr<OpenedDesign> design = OpenDesign(paths[0], store, notifier, page);
  if (!design) return ExitFailed;
  document::CCutDoc& doc = *design->doc;
  const document::ContourReport report = document::Contour(doc, AllElementIds(doc), options);
  // Leaving here, ahead of DoSave, means that a contour without effect writes no output file.
  if (!report.Changed()) {
    std::cerr << "kerfcut contour: " << ShapeProblemText(report.problem, report.problemId) << '\n';
    return EndProcess(ExitFailed);
  }
  std::cout << "contour of " << report.shapes << " elements: " << report.outlines << " outlines\n";
  if (report.openLeft > 0) std::cout << report.openLeft << " open paths left out\n";
  // The counts are flushed before the save begins, so they can appear even when the save then
  // fails; the exit code is what tells whether the document was written.
  std::cout.flush();
  return EndProcess(doc.DoSave(paths[1]) ? ExitOk : ExitFailed);
}

}  // namespace kerf::cli
