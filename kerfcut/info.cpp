// `kerfcut info FILE [--json]`: opens a design the way the editor does and prints
// its origin, page and elements, as a short summary or as one JSON object.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "document/cut_doc.h"
#include "kerfcut/element_json.h"
#include "kerfcut/json_writer.h"
#include "kerfcut/open_document.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"

#if defined(__SANITIZE_ADDRESS__)
#define KERF_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KERF_LEAK_CHECKED 1
#endif
#endif
#ifdef KERF_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace kerf::cli {

namespace {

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
  std::map<std::string, int> perClass;
  for (const auto& element : pattern.Elements()) ++perClass[element->ClassName()];
  for (const auto& [className, count] : perClass) out << "  " << className << ": " << count << '\n';
  const model::FRect& box = pattern.bounds;
  if (box.minX <= box.maxX && box.minY <= box.maxY) {
    out << "bounds: " << box.minX << ", " << box.minY << " to " << box.maxX << ", " << box.maxY
        << " cm\n";
  }
}

// Ends the process with `code` without freeing `design` piece by piece: a design of
// millions of points takes a good part of the run to free, for nothing, as the system
// takes the memory back at once. Under a leak checker the check still runs first, with
// the design counted as in use, so that any real leak is still reported.
[[noreturn]] void EndKeeping(const OpenedDesign& design, int code) {
  std::fflush(nullptr);
#ifdef KERF_LEAK_CHECKED
  __lsan_ignore_object(&design);
  __lsan_do_leak_check();
#else
  static_cast<void>(design);
#endif
  std::_Exit(code);
}

}  // namespace

int RunInfo(Args args) {
  std::string path;
  bool asJson = false;
  for (const std::string& arg : args) {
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
  StderrNotifier notifier;
  const std::unique_ptr<OpenedDesign> design = OpenDesign(path, notifier);
  if (!design) return ExitFailed;
  const document::CCutDoc* doc = design->doc.get();
  if (asJson) {
    PrintJson(*doc, std::cout);
  } else {
    PrintSummary(path, *doc, std::cout);
  }
  std::cout.flush();
  EndKeeping(*design, std::cout ? ExitOk : ExitFailed);
}

}  // namespace kerf::cli
