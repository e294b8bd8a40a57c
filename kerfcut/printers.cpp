// `kerfcut printers`: the cutters the spooler knows, one a line as name, driver and port
// separated by tabs, in the spooler's order.
#include <iostream>
#include <string>
#include <vector>

#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"
#include "platform/spooler.h"

namespace kerf::cli {

int RunPrinters(Args args, const Settings&) {
  if (!args.empty()) {
    std::cerr << "usage: kerfcut printers\n";
    return ExitUsage;
  }
  StderrNotifier notifier;
  std::vector<std::string> names, drivers, ports;
  if (!platform::ListCutters(names, drivers, ports, notifier)) return ExitFailed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::cout << names[i] << '\t' << drivers[i] << '\t' << ports[i] << '\n';
  }
  return ExitOk;
}

}  // namespace kerf::cli
