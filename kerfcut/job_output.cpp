// Shared helpers of the plot and preview verbs; see job_output.h.
#include "kerfcut/job_output.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

namespace kerf::cli {

namespace fs = std::filesystem;

// Helpers that work from paths and text alone and keep nothing between calls, except that the
// progress callback carries its own next report time.
std::string DefaultJobPath(const std::string& designPath) {
  return fs::path(designPath).replace_extension(".plt").string();
}

bool WouldOverwrite(const std::string& designPath, const std::string& jobPath) {
  std::error_code sameError, designError, jobError;
  // Finds one file under two names, such as a hard link, but needs existing files; the canonical
  // paths below also compare names not yet on disk.
  if (fs::equivalent(designPath, jobPath, sameError)) return true;
  const fs::path a = fs::weakly_canonical(designPath, designError);
  const fs::path b = fs::weakly_canonical(jobPath, jobError);
  return !designError && !jobError && a == b;
}

output::JobProgress ProgressOnStderr(const std::string& designPath) {
  using Clock = std::chrono::steady_clock;
  // Shared, so that copies of the callback keep one common schedule.
  auto next = std::make_shared<Clock::time_point>(Clock::now() + std::chrono::seconds(1));
  return [next, designPath](int done, int total) {
    const auto now = Clock::now();
    if (now < *next || total <= 0) return;
    *next = now + std::chrono::seconds(1);
    // 100LL widens the product: 30,000,000 steps done times 100 would overflow a 32-bit int.
    std::cerr << "kerfcut: " << (100LL * done / total) << "% of " << designPath << '\n';
  };
}

std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // "12mm" stops strtod at the m and is refused; "inf" parses fully but is not finite.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace kerf::cli
