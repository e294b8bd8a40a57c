// Following a sent job through the spooler: completed on a working cutter queue, stopped with
// the queue's reason on a disabled one and cancelled from there, refused in plain words by a
// queue that accepts no jobs, with nothing left queued.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/spooler.h"
#include "testing/cups_test_support.h"

namespace kerf::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kerf::testing::DeviceOutput;
using kerf::testing::QueueJobs;
using kerf::testing::ReadAll;

class SpoolerJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dir = fs::path(KERF_TEST_TMP) / "spooler_jobs";
    fs::create_directories(dir);
    job_ = (dir / "job.plt").string();
    std::ofstream(job_, std::ios::binary) << "IN;SP1;PU0,0;PD100,0;PG;";
  }

  // Asks until the job has ended or `wanted` holds, for at most ten seconds.
  JobStatus WaitFor(const std::string& queue, int id, JobState wanted) {
    JobStatus last;
    for (int tries = 0; tries < 200; ++tries) {
      const auto status = QueryJob(queue, id, notifier_);
      if (!status) break;
      last = *status;
      if (last.state == wanted || last.Finished()) break;
      std::this_thread::sleep_for(50ms);
    }
    return last;
  }

  std::string job_;
  RecordingNotifier notifier_;
};

TEST_F(SpoolerJobsTest, JobOnAWorkingQueueCompletesWithItsBytes) {
  fs::remove(DeviceOutput("jobs.plt"));
  const int id = SendFileAsJob("VELTA_Jobs", job_, "sign", notifier_);
  ASSERT_GT(id, 0);
  EXPECT_EQ(WaitFor("VELTA_Jobs", id, JobState::Completed).state, JobState::Completed);
  EXPECT_EQ(ReadAll(DeviceOutput("jobs.plt")), ReadAll(job_));
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(SpoolerJobsTest, JobOnAStoppedQueueShowsTheReasonAndCanBeCancelled) {
  const int id = SendFileAsJob("VELTA_Stopped", job_, "sign", notifier_);
  ASSERT_GT(id, 0);
  const JobStatus stopped = WaitFor("VELTA_Stopped", id, JobState::Stopped);
  EXPECT_EQ(stopped.state, JobState::Stopped);
  EXPECT_EQ(stopped.reason, "cutter switched off");
  ASSERT_TRUE(CancelPrintJob("VELTA_Stopped", id, notifier_));
  EXPECT_EQ(WaitFor("VELTA_Stopped", id, JobState::Cancelled).state, JobState::Cancelled);
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(SpoolerJobsTest, RefusingQueueIsReportedOnceAndKeepsNoJob) {
  const std::size_t before = QueueJobs("VELTA_Refuses").size();
  EXPECT_EQ(SendFileAsJob("VELTA_Refuses", job_, "sign", notifier_), 0);
  ASSERT_EQ(notifier_.entries.size(), 1u);
  EXPECT_NE(notifier_.entries[0].text.find("not accepting jobs"), std::string::npos)
      << notifier_.entries[0].text;
  EXPECT_EQ(QueueJobs("VELTA_Refuses").size(), before);
}

TEST_F(SpoolerJobsTest, UnknownJobCannotBeAskedAbout) {
  EXPECT_FALSE(QueryJob("VELTA_Jobs", 999999, notifier_));
  EXPECT_EQ(notifier_.entries.size(), 1u);
}

}  // namespace
}  // namespace kerf::platform
