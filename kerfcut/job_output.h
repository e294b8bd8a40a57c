// What the plot and preview verbs share: where a job may be written (never over the
// design it comes from) and a progress line on standard error for long jobs.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "document/cut_doc.h"
#include "model/notifier.h"
#include "output/plot_jobs.h"

namespace kerf::cli {

// The design's path with its extension replaced by ".plt".
std::string DefaultJobPath(const std::string& designPath);

// True when writing `jobPath` would replace the design file itself.
bool WouldOverwrite(const std::string& designPath, const std::string& jobPath);

// Reports "kerfcut: NN% of DESIGN" at most once a second, from the first second on, so
// that short jobs stay silent.
output::JobProgress ProgressOnStderr(const std::string& designPath);

// A number for an option, or nullopt when the text is not wholly one finite number.
std::optional<double> ParseNumber(const std::string& text);

}  // namespace kerf::cli
