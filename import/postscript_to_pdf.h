// Turns EPS and PostScript into PDF by running the Ghostscript program (`gs`) as a child
// process with a fixed argument list: no shell, no file name of the user's on its command
// line, safe mode on, inside a private temporary folder that is removed afterwards.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerf::import::pdf {

enum class ConversionFault { None, NotInstalled, Failed, TimedOut, SystemError };

struct Conversion {
  ConversionFault fault = ConversionFault::None;
  // Ghostscript's own first error line when it failed, or the system's reason.
  std::string detail;
  std::vector<std::uint8_t> pdf;
};

struct GhostscriptRun {
  // Looked up in PATH unless it contains a slash.
  std::string program = "gs";
  // A PostScript program may loop for ever: it is stopped after this long.
  std::chrono::milliseconds timeout = std::chrono::seconds(120);
};

Conversion PostScriptToPdf(std::span<const std::uint8_t> postscript,
                           const GhostscriptRun& run = {});

}  // namespace kerf::import::pdf
