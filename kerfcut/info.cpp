// `kerfcut info FILE [--json]`: opens a design the way the editor does and prints
// its origin, page and elements, as a short summary or as one JSON object.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "kerfcut/element_json.h"
#include "kerfcut/json_writer.h"
#include "kerfcut/open_document.h"
#include "kerfcut/process_end.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"

namespace kerf::cli {

namespace {

// Checks the arguments, opens the design and hands its document, read-only, to one of two
// printers. The JSON printer sends everything through one JsonWriter, whose commas depend on its
// stack of open containers, so each Begin call needs its End in the right place. The summary goes
// straight to the stream and counts elements by class instead of listing them. Neither printer
// checks for write errors; RunInfo tests the stream once at the end.
void PrintJson(const document::CCutDoc& doc, std::ostream& out) {
  JsonWriter json(out);
  const document::PageBlock& page = doc.Page();
  json.BeginObject();
  json.Key("origin");
  json.BeginArray();
  json.Float(doc.Origin().x);
  json.Float(doc.Origin().y);
  json.EndArray();

  json.Key("page");
  json.BeginObject();
  json.Field("paper", page.PaperName());
  json.Field("width", page.width);
  json.Field("height", page.height);
  json.Field("sizeLock", page.sizeLock);
  json.Field("orientation", page.orientation);
  json.Key("margins");
  json.BeginArray();
  // Readers know the margins only by position: left, top, right, bottom.
  for (const std::int32_t margin : {page.left, page.top, page.right, page.bottom}) json.Int(margin);
  json.EndArray();
  json.EndObject();

  const document::CPattern& pattern = doc.Pattern();
  json.Key("pattern");
  json.BeginObject();
  json.Field("nextId", pattern.nextId);
  json.Key("bounds");
  WriteBoxJson(json, pattern.bounds);
  json.Key("elements");
  json.BeginArray();
  for (const auto& element : pattern.Elements()) WriteElementJson(*element, json);
  json.EndArray();
  json.EndObject();
  json.EndObject();
  out << '\n';
}

void PrintSummary(const std::string& path, const document::CCutDoc& doc, std::ostream& out) {
  const document::PageBlock& page = doc.Page();
  const document::CPattern& pattern = doc.Pattern();
  out << path << '\n';
  out << "origin: " << doc.Origin().x << ", " << doc.Origin().y << " cm\n";
  out << "page: " << page.PaperName() << ", " << page.width << " x " << page.height << " mm, "
      << (page.IsPortrait() ? "portrait" : "landscape") << ", margins " << page.left << ' '
      << page.top << ' ' << page.right << ' ' << page.bottom << " mm\n";
  out << "elements: " << pattern.Count() << " (next id " << pattern.nextId << ")\n";
  // The map sorts by class name, so the lines come out in the same order however the elements are
  // arranged.
  std::map<std::string, int> perClass;
  for (const auto& element : pattern.Elements()) ++perClass[element->ClassName()];
  for (const auto& [className, count] : perClass) out << "  " << className << ": " << count << '\n';
  const model::FRect& box = pattern.bounds;
  // A box with a minimum above its maximum on either axis holds nothing and gets no line; one of
  // zero width or height still does.
  if (box.minX <= box.maxX && box.minY <= box.maxY) {
    out << "bounds: " << box.minX << ", " << box.minY << " to " << box.maxX << ", " << box.maxY
        << " cm\n";
  }
}

}  // namespace

int RunInfo(Args args, const Settings& store) {
  std::vector<std::string> rest;
  int page = 0;
  if (!TakePageOption(args, rest, page, "info")) return ExitUsage;
  args = rest;
  std::string path;
  bool asJson = false;
  for (const std::string& arg : args) {
    // The flag may stand before or after the path; a second path or another option starting with
    // "--" is refused.
    if (arg == "--json") {
      asJson = true;
    } else if (path.empty() && !arg.starts_with("--")) {
      path = arg;
    } else {
      std::cerr << "kerfcut info: unexpected argument '" << arg << "'\n";
      return ExitUsage;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: kerfcut info FILE [--json]\n";
    return ExitUsage;
  }
  // Declared before the design, which keeps a pointer to it, so that it is destroyed after the
  // design.
  StderrNotifier notifier;
  const std::unique_ptr<OpenedDesign> design = OpenDesign(path, store, notifier, page);
  if (!design) return ExitFailed;
  const document::CCutDoc* doc = design->doc.get();
  if (asJson) {
    PrintJson(*doc, std::cout);
  } else {
    PrintSummary(path, *doc, std::cout);
  }
  // Flushing first lets a write error that buffering had hidden, such as a full disk, show in the
  // stream state and so in the exit code.
  std::cout.flush();
  return EndProcess(std::cout ? ExitOk : ExitFailed);
}

}  // namespace kerf::cli
