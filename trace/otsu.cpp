// Otsu's method over a 256-level histogram; see otsu.h.
#include "trace/otsu.h"

namespace kerf::trace {

Histogram LevelHistogram(std::span<const std::uint8_t> levels) {
  Histogram histogram{};
  for (std::uint8_t level : levels) ++histogram[level];
  return histogram;
}

int OtsuThreshold(const Histogram& histogram) {
  double total = 0.0, weightedTotal = 0.0;
  for (int level = 0; level < 256; ++level) {
    total += static_cast<double>(histogram[level]);
    weightedTotal += static_cast<double>(histogram[level]) * level;
  }
  constexpr int Middle = 128;
  if (total == 0.0) return Middle;

  // Between-class variance for each split, times total squared: w0 w1 (mu0 - mu1)^2 with
  // w counted in pixels and mu0 = sum0 / w0.
  double below = 0.0, belowSum = 0.0;
  double best = 0.0;
  int first = 0, last = 0;
  for (int t = 1; t < 256; ++t) {
    below += static_cast<double>(histogram[t - 1]);
    belowSum += static_cast<double>(histogram[t - 1]) * (t - 1);
    const double above = total - below;
    if (below == 0.0 || above == 0.0) continue;
    const double difference = belowSum / below - (weightedTotal - belowSum) / above;
    const double variance = below * above * difference * difference;
    // Relative slack, so that rounding does not split a plateau of equal splits.
    if (variance > best * (1.0 + 1e-12)) {
      best = variance;
      first = last = t;
    } else if (variance >= best * (1.0 - 1e-12) && first > 0) {
      last = t;
    }
  }
  if (first == 0) return Middle;
  return (first + last + 1) / 2;
}

}  // namespace kerf::trace
