// `kerfcut check-weeding DESIGN [--min-width MM] [--json]`: the parts of what the design
// cuts that are narrower than the minimum width, one line each and their count, or as
// {"thin": [{"bounds": [x1, y1, x2, y2], "width": MM}, ...]} (all lengths in mm).
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "kerfcut/job_output.h"
#include "kerfcut/json_writer.h"
#include "kerfcut/open_document.h"
#include "kerfcut/process_end.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"
#include "output/weeding_check.h"

namespace kerf::cli {

namespace {

// Reads the options, opens the design and reports the thin parts found among its closed cuts. Bad
// arguments return ExitUsage before the design is opened; once it is open, the command leaves
// through EndProcess. Lengths are in cm throughout the search, so the typed width is divided by 10
// on the way in and Mm multiplies by 10 on the way out. The two printers take the same list and
// differ only in form.
constexpr const char* Usage = "usage: kerfcut check-weeding DESIGN [--min-width MM] [--json]\n";

float Mm(double cm) {
  return static_cast<float>(cm * 10.0);
}

void PrintJson(const std::vector<output::ThinPart>& parts, std::ostream& out) {
  JsonWriter json(out);
  json.BeginObject();
  json.Key("thin");
  json.BeginArray();
  for (const output::ThinPart& part : parts) {
    json.BeginObject();
    json.Key("bounds");
    json.BeginArray();
    for (const float v : {part.bounds.minX, part.bounds.minY, part.bounds.maxX, part.bounds.maxY}) {
      json.Float(Mm(v));
    }
    json.EndArray();
    json.Field("width", Mm(part.width));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  out << '\n';
}

// Names gaps and parts apart by the gap flag, which the JSON form does not carry. The closing
// count covers both kinds and is printed for an empty list too, as 0 parts.
void PrintLines(const std::vector<output::ThinPart>& parts, double minWidth, std::ostream& out) {
  for (const output::ThinPart& part : parts) {
    out << (part.gap ? "thin gap" : "thin part") << " at " << Mm(part.bounds.minX) << ", "
        << Mm(part.bounds.minY) << " to " << Mm(part.bounds.maxX) << ", " << Mm(part.bounds.maxY)
        << " mm: " << Mm(part.width) << " mm wide\n";
  }
  out << parts.size() << " parts narrower than " << Mm(minWidth) << " mm\n";
}

}  // namespace

int RunCheckWeeding(Args args, const Settings& store) {
  std::vector<std::string> rest;
  int page = 0;
  // The page option is taken out first and the loop below sees only what is left; it has no branch
  // for that option and would refuse it as unexpected.
  if (!TakePageOption(args, rest, page, "check-weeding")) return ExitUsage;
  args = rest;
  std::string path;
  bool asJson = false;
  double minWidth = output::DefaultMinWeedWidth;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      asJson = true;
    } else if (arg == "--min-width" && i + 1 < args.size()) {
      const std::optional<double> mm = ParseNumber(args[++i]);
      // The empty case is tested first because the comparisons read the value. The upper bound is
      // inclusive: 1000 passes and becomes 100 cm.
      if (!mm || *mm <= 0 || *mm > 1000) {
        std::cerr << "kerfcut check-weeding: --min-width takes a number of mm above 0, at "
                     "most 1000\n";
        return ExitUsage;
      }
      minWidth = *mm / 10.0;
    } else if (path.empty() && !arg.starts_with("--")) {
      path = arg;
    } else {
      std::cerr << "kerfcut check-weeding: unexpected argument '" << arg << "'\n" << Usage;
      return ExitUsage;
    }
  }
  if (path.empty()) {
    std::cerr << Usage;
    return ExitUsage;
  }
  StderrNotifier notifier;
  const std::unique_ptr<OpenedDesign> design = OpenDesign(path, store, notifier, page);
  if (!design) return ExitFailed;
  std::vector<const model::CElement*> elements;
  // These are borrowed pointers into the document, so the design has to stay open while they are
  // in use.
  for (const auto& element : design->doc->Pattern().Elements()) elements.push_back(element.get());
  // A missing result means the search could not be done, which is different from an empty list:
  // that one is printed normally and ends with ExitOk.
  const auto parts = output::FindThinParts(output::ClosedCuts(elements), minWidth);
  if (!parts) {
    std::cerr << "kerfcut check-weeding: the design's coordinates are out of range\n";
    return EndProcess(ExitFailed);
  }
  if (asJson) {
    PrintJson(*parts, std::cout);
  } else {
    PrintLines(*parts, minWidth, std::cout);
  }
  // Flushing before the stream is tested brings out a write error still hidden in the buffer, such
  // as a full disk, so that it turns into ExitFailed.
  std::cout.flush();
  return EndProcess(std::cout ? ExitOk : ExitFailed);
}

}  // namespace kerf::cli
