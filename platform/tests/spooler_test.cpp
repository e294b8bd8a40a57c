// Spooler output against a private cupsd: which queues count as cutters, that a job reaches
// the device unchanged as one raw document, and the message each failure shows.
#include "platform/spooler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "testing/cups_test_support.h"

namespace kerf::platform {
namespace {

namespace fs = std::filesystem;
using kerf::testing::DeviceOutput;
using kerf::testing::QueueJobs;
using kerf::testing::ReadAll;
using kerf::testing::WaitForLastJob;

// Sends jobs through SendFileToPrinter to CUPS queues whose devices write to files, and lists the
// queues with ListCutters. Jobs finish asynchronously, so a test that reads device output first
// removes the old file, sends, and waits with WaitForLastJob. Messages go to the fixture's
// notifier, where silence is checked as carefully as an error. Most tests use this queue; the
// others name queues that are stopped, refusing or unknown.
constexpr char Queue[] = "VELTA_File";

class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(KERF_TEST_TMP) / "spooler";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // The stream is a temporary, so the file is flushed and closed before its path is returned.
  std::string WriteFile(const std::string& name, const std::vector<char>& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path.string();
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& entry : notifier_.entries) texts.push_back(entry.text);
    return texts;
  }

  fs::path dir_;
  RecordingNotifier notifier_;
};

TEST_F(SpoolerTest, ListsOnlyQueuesWhoseDriverContainsTheProductWordInThatCase) {
  // Lower_Case has the driver "velta cutter", VELTA_Raw the driver "Local Raw Printer".
  std::vector<std::string> names{"stale"}, drivers, ports;
  // The list starts with a stale name to show that the call replaces what it is given. The three
  // lists run in parallel: ports[1] belongs to names[1].
  ASSERT_TRUE(ListCutters(names, drivers, ports, notifier_));
  EXPECT_EQ(names, (std::vector<std::string>{"VELTA_Cli", "VELTA_File", "VELTA_Net"}));
  EXPECT_EQ(drivers, std::vector<std::string>(3, "VELTA Cutter"));
  ASSERT_EQ(ports.size(), 3u);
  EXPECT_EQ(ports[1], "file://" + DeviceOutput("file.plt"));
  EXPECT_EQ(ports[2], "socket://127.0.0.1:9100");
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(SpoolerTest, OneMegabyteJobReachesTheDeviceByteForByteAsOneRawDocument) {
  std::vector<char> bytes(1 << 20);
  // A fixed seed gives the same bytes on every run, and random values include control bytes that a
  // text filter would alter.
  std::mt19937 random(7);
  for (char& byte : bytes) byte = static_cast<char>(random());
  const std::string path = WriteFile("big.plt", bytes);
  // Old output is removed, so a match below cannot come from an earlier job.
  fs::remove(DeviceOutput("file.plt"));

  ASSERT_TRUE(SendFileToPrinter(Queue, path, "sign 01.plt", notifier_));
  const auto job = WaitForLastJob(Queue);
  EXPECT_EQ(job.state, IPP_JSTATE_COMPLETED);
  EXPECT_EQ(job.name, "sign 01.plt");
  EXPECT_EQ(job.documents, 1);
  EXPECT_EQ(job.format, "application/vnd.cups-raw");
  // Compared inside EXPECT_TRUE, so a mismatch does not print a megabyte of bytes.
  EXPECT_TRUE(ReadAll(DeviceOutput("file.plt")) == bytes);
  EXPECT_TRUE(notifier_.entries.empty());
  EXPECT_TRUE(fs::exists(path)) << "the caller deletes the job file, not the sender";
}

TEST_F(SpoolerTest, EachFailureShowsItsMessageAndStartsNoJob) {
  const std::string present = WriteFile("job.plt", {'P', 'U', ';'});
  const std::string empty = WriteFile("empty.plt", {});
  const std::string missing = (dir_ / "missing.plt").string();
  struct Case {
    std::string printer, path, message;
  };
  const Case cases[] = {
      {"", missing, "no printter selected"},  // the name is checked before the file
      {Queue, missing, "print file not exist"},
      {Queue, empty, "file is empty"},
      {Queue, dir_.string(), "File can not be opened!"},
      {"NoSuchCutter", present, "The printer or class does not exist."},
  };
  // The queue may still list jobs from other tests, so the count is compared with this one and not
  // with zero.
  const std::size_t jobsBefore = QueueJobs(Queue).size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    notifier_.entries.clear();
    EXPECT_FALSE(SendFileToPrinter(c.printer, c.path, "job", notifier_));
    // Exactly one message per case, compared whole, so its spelling has to match the sender's.
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
  EXPECT_EQ(QueueJobs(Queue).size(), jobsBefore);
}

TEST_F(SpoolerTest, NamesWithShellCharactersAreCarriedLiterallyAndRunNothing) {
  const std::string marker = (dir_ / "ran").string();
  // A closed quote with a semicolon, a $( ) and a pair of backquotes would each create the marker
  // file if a shell read the name.
  const std::string hostile =
      "a\"b' ; touch " + marker + " $(touch " + marker + ") `touch " + marker + "`";
  const std::string path = WriteFile("x'; $(touch ran).plt", {'I', 'N', ';'});
  fs::remove(DeviceOutput("file.plt"));

  ASSERT_TRUE(SendFileToPrinter(Queue, path, hostile, notifier_));
  const auto job = WaitForLastJob(Queue);
  EXPECT_EQ(job.state, IPP_JSTATE_COMPLETED);
  EXPECT_EQ(job.name, hostile);
  EXPECT_EQ(ReadAll(DeviceOutput("file.plt")), (std::vector<char>{'I', 'N', ';'}));

  // Taken literally this is the name of no queue, so the send fails; the marker is looked for
  // after that, which covers both sends.
  EXPECT_FALSE(SendFileToPrinter(std::string(Queue) + "; touch " + marker, path, "x", notifier_));
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(SpoolerTest, WithoutSchedulerBothOperationsReportTheSpoolerText) {
  // Points the CUPS library at a socket that does not exist. The setting outlives this test, so it
  // is put back below before the first ASSERT, which could leave the function early.
  cupsSetServer((dir_ / "no.sock").c_str());
  std::vector<std::string> names{"stale"}, drivers, ports;
  EXPECT_FALSE(ListCutters(names, drivers, ports, notifier_));
  EXPECT_TRUE(names.empty());
  const std::string path = WriteFile("job.plt", {'P'});
  EXPECT_FALSE(SendFileToPrinter(Queue, path, "job", notifier_));
  cupsSetServer(nullptr);
  ASSERT_EQ(notifier_.entries.size(), 2u);
  for (const auto& entry : notifier_.entries) {
    EXPECT_EQ(entry.severity, Severity::Error);
    EXPECT_FALSE(entry.text.empty());
  }
}

// A queue stopped by its operator still takes the job: it waits there whole until the cutter
// is started, and nothing is said. A queue that refuses jobs gives the spooler's own reason.
// Either way the job file stays for the caller, and the next send to a working cutter runs.
TEST_F(SpoolerTest, AStoppedQueueHoldsTheJobAndARefusingQueueSaysWhy) {
  const std::string path = WriteFile("job.plt", {'I', 'N', ';', 'P', 'U', ';'});
  const std::size_t heldBefore = QueueJobs("Feed_Stopped").size();
  ASSERT_TRUE(SendFileToPrinter("Feed_Stopped", path, "held", notifier_));
  EXPECT_TRUE(notifier_.entries.empty());
  const auto held = QueueJobs("Feed_Stopped");
  ASSERT_EQ(held.size(), heldBefore + 1);
  // IPP numbers the states pending 3, held 4, processing 5 and stopped 6, so below 6 the job has
  // not stopped, been cancelled, aborted or completed.
  EXPECT_LT(held.back().state, IPP_JSTATE_STOPPED) << "pending or held, not lost";
  EXPECT_EQ(held.back().documents, 1);
  // Nothing will print this job, so it is cancelled to keep the stopped queue from filling up.
  cupsCancelJob("Feed_Stopped", held.back().id);

  const std::size_t refusedBefore = QueueJobs("Feed_Rejects").size();
  EXPECT_FALSE(SendFileToPrinter("Feed_Rejects", path, "refused", notifier_));
  ASSERT_EQ(notifier_.entries.size(), 1u);
  EXPECT_EQ(notifier_.entries[0].severity, Severity::Error);
  EXPECT_FALSE(notifier_.entries[0].text.empty());
  EXPECT_EQ(QueueJobs("Feed_Rejects").size(), refusedBefore);
  EXPECT_TRUE(fs::exists(path));

  notifier_.entries.clear();
  fs::remove(DeviceOutput("file.plt"));
  ASSERT_TRUE(SendFileToPrinter(Queue, path, "after", notifier_));
  EXPECT_EQ(WaitForLastJob(Queue).state, IPP_JSTATE_COMPLETED);
  EXPECT_EQ(ReadAll(DeviceOutput("file.plt")), (std::vector<char>{'I', 'N', ';', 'P', 'U', ';'}));
  EXPECT_TRUE(notifier_.entries.empty());
}

}  // namespace
}  // namespace kerf::platform
