// Otsu's threshold over histograms whose best split is known.
#include <gtest/gtest.h>

#include "trace/otsu.h"

namespace kerf::trace {
namespace {

// Builds sparse histograms, where unlisted levels stay zero, and checks the threshold against a
// range, then checks the counting of levels by itself. A range is needed because each threshold in
// an empty gap splits the pixels alike.
Histogram With(std::initializer_list<std::pair<int, std::uint64_t>> counts) {
  Histogram histogram{};
  for (const auto& [level, count] : counts) histogram[level] = count;
  return histogram;
}

TEST(OtsuThreshold, SplitsBetweenTheClasses) {
  const struct {
    const char* what;
    Histogram histogram;
    // For clusters ending at 50 and starting at 200, thresholds 51 to 200 give the same split, as
    // levels below the threshold form one class. With only 0 and 255, splits 1 to 255 tie and the
    // middle is (1 + 255 + 1) / 2 = 128.
    int low, high;  // the threshold lies in [low, high]
  } cases[] = {
      {"black and white: the middle of the gap", With({{0, 10}, {255, 90}}), 128, 128},
      {"one level: the middle", With({{77, 1000}}), 128, 128},
      {"no pixels: the middle", Histogram{}, 128, 128},
      {"two clusters", With({{40, 50}, {45, 80}, {50, 50}, {200, 300}, {210, 500}, {220, 300}}), 51,
       200},
      {"three levels: the lone dark one splits off", With({{10, 100}, {200, 5000}, {220, 5000}}),
       11, 200},
  };
  for (const auto& c : cases) {
    const int t = OtsuThreshold(c.histogram);
    EXPECT_GE(t, c.low) << c.what;
    EXPECT_LE(t, c.high) << c.what;
  }
}

TEST(OtsuThreshold, HistogramCountsEveryLevel) {
  const std::uint8_t levels[] = {0, 0, 7, 255, 7, 7};
  const Histogram histogram = LevelHistogram(levels);
  EXPECT_EQ(histogram[0], 2u);
  EXPECT_EQ(histogram[7], 3u);
  EXPECT_EQ(histogram[255], 1u);
}

}  // namespace
}  // namespace kerf::trace
