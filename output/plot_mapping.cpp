// Scales and truncation of the cutter mapping; see plot_mapping.h.
#include "output/plot_mapping.h"

#include <cmath>
#include <limits>

namespace kerf::output {

namespace {
// 1/2.54 as the 32-bit float the definition's resolution is multiplied by.
constexpr float CmPerInchInverse = 0.39370079f;
}  // namespace

PlotScales ComputeScales(const ScaleInputs& in) {
  const float base = static_cast<float>(in.resolution) * CmPerInchInverse;
  if (in.rawScale) return {base, base};
  return {static_cast<float>(base / (1.0 + in.lengthCalibration) * in.paperScale),
          static_cast<float>(base / (1.0 + in.widthCalibration) * in.knifeScale)};
}

std::int32_t TruncateToUnits(double value) {
  constexpr double Low = std::numeric_limits<std::int32_t>::min();
  constexpr double High = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= Low) return std::numeric_limits<std::int32_t>::min();
  if (value >= High) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace kerf::output
