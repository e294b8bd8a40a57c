// `kerfcut send FILE --printer NAME [--name DOCUMENT]`: hands a finished job file, unchanged,
// to a cutter queue as one raw document named DOCUMENT (by default the file's own name).
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"
#include "platform/spooler.h"

namespace kerf::cli {

namespace {

constexpr char SendUsage[] = "usage: kerfcut send FILE --printer NAME [--name DOCUMENT]\n";

struct SendOptions {
  std::string file;
  std::optional<std::string> printer;
  std::optional<std::string> name;
};

// Nothing when the arguments do not make one send.
std::optional<SendOptions> ParseSend(Args args) {
  SendOptions options;
  bool haveFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--printer" || arg == "--name") {
      if (i + 1 == args.size()) return std::nullopt;
      (arg == "--printer" ? options.printer : options.name) = args[++i];
    } else if (arg.starts_with("--") || haveFile) {
      return std::nullopt;
    } else {
      options.file = arg;
      haveFile = true;
    }
  }
  if (!haveFile || !options.printer) return std::nullopt;
  return options;
}

}  // namespace

int RunSend(Args args, const Settings&) {
  const std::optional<SendOptions> options = ParseSend(args);
  if (!options) {
    std::cerr << SendUsage;
    return ExitUsage;
  }
  const std::string document =
      options->name.value_or(std::filesystem::path(options->file).filename().string());
  StderrNotifier notifier;
  return platform::SendFileToPrinter(*options->printer, options->file, document, notifier)
             ? ExitOk
             : ExitFailed;
}

}  // namespace kerf::cli
