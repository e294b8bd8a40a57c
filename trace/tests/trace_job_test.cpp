// Tracing on a thread of its own: the result arrives whole, and a cancelled trace ends
// as cancelled with nothing traced.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "trace/tests/trace_pictures.h"
#include "trace/trace_job.h"

namespace kerf::trace {
namespace {

// A black disc of radius 1 cm in the middle of a 3 cm square of white.
model::GreyPicture Disc(double dpi) {
  return testing::DrawnPicture(3, 3, dpi, dpi, [](double x, double y) {
    return std::hypot(x - 1.5, y - 1.5) < 1.0 ? std::uint8_t{0} : std::uint8_t{255};
  });
}

TEST(TraceJob, TracesOnItsThreadAndHandsOverTheResult) {
  TraceJob job(Disc(100), TraceOptions{}, model::FRect{0, 0, 3, 3});
  while (!job.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_DOUBLE_EQ(job.Fraction(), 1.0);
  const TraceResult result = job.Take();
  EXPECT_EQ(result.status, TraceStatus::Done);
  ASSERT_EQ(result.outlines.size(), 1u);
}

TEST(TraceJob, CancelledEndsWithNothingTraced) {
  // Large enough that the trace is still at work when Cancel comes.
  TraceJob job(Disc(1500), TraceOptions{}, model::FRect{0, 0, 3, 3});
  job.Cancel();
  const TraceResult result = job.Take();
  EXPECT_EQ(result.status, TraceStatus::Cancelled);
  EXPECT_TRUE(result.outlines.empty());
  EXPECT_TRUE(job.Done());
}

}  // namespace
}  // namespace kerf::trace
