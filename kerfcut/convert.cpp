// `kerfcut convert IN OUT.vlw`: opens any design the editor opens and saves it as a
// ".vlw" document, through the same safe save as the editor's.
#include <iostream>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "kerfcut/open_document.h"
#include "kerfcut/process_end.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"

namespace kerf::cli {

int RunConvert(Args args, const Settings& store) {
  std::vector<std::string> rest;
  int page = 0;
  if (!TakePageOption(args, rest, page, "convert")) return ExitUsage;
  args = rest;
  if (args.size() != 2 || args[0].starts_with("--") || args[1].starts_with("--")) {
    std::cerr << "usage: kerfcut convert IN OUT.vlw\n";
    return ExitUsage;
  }
  const std::string& out = args[1];
  // Anything else would write a document under a foreign format's name.
  if (document::PathExtension(out) != ".VLW") {
    std::cerr << "kerfcut convert: the output must be a .vlw file: " << out << '\n';
    return ExitUsage;
  }
  StderrNotifier notifier;
  const std::unique_ptr<OpenedDesign> design = OpenDesign(args[0], store, notifier, page);
  if (!design) return ExitFailed;
  return EndProcess(WriteDesign(*design, out, notifier) ? ExitOk : ExitFailed);
}

}  // namespace kerf::cli
