// The automatic threshold of tracing: Otsu's method over the picture's grey levels picks
// the level that best splits it into ink and paper.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kerf::trace {

using Histogram = std::array<std::uint64_t, 256>;

Histogram LevelHistogram(std::span<const std::uint8_t> levels);

// The threshold t (1 to 255; levels below t are one class) that maximises the variance
// between the two classes; the middle of the best range when several levels tie (a
// picture of pure black and white gives 128), and 128 when the picture has one level.
int OtsuThreshold(const Histogram& histogram);

}  // namespace kerf::trace
