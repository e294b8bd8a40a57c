// portfeed's spooler requests against the private cupsd of the test fixture: the device list
// it builds from the real queues, the default printer, and raw sends.
#include "portfeed/spooler_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "testing/cups_test_support.h"

namespace kerf::portfeed {
namespace {

namespace fs = std::filesystem;
using kerf::testing::DeviceOutput;
using kerf::testing::QueueJobs;
using kerf::testing::ReadAll;
using kerf::testing::WaitForLastJob;

// Fake parallel backend: writes to out/Feed_Par.
constexpr char Device[] = "Feed_Par";

std::string WriteFile(const std::string& name, const std::vector<char>& bytes) {
  const fs::path dir = fs::path(KERF_TEST_TMP) / "portfeed";
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return (dir / name).string();
}

TEST(PortfeedSpooler, DeviceListHoldsOnlineLocalQueuesOnePerPort) {
  const std::vector<QueueInfo> queues = FetchQueues();
  // Not listed: Feed_USB2 (port of Feed_USB), Feed_Stopped, Feed_Rejects, Feed_Lpd, VELTA_Net.
  std::vector<std::string> devices = BuildDeviceList(queues);
  SortForDisplay(devices);
  EXPECT_EQ(devices, (std::vector<std::string>{"feed_lower", "Feed_Par", "Feed_USB", "Lower_Case",
                                               "VELTA_Cli", "VELTA_File", "VELTA_Raw"}));
  for (const QueueInfo& queue : queues) {
    EXPECT_EQ(queue.stopped, queue.name == "Feed_Stopped") << queue.name;
    EXPECT_EQ(queue.accepting, queue.name != "Feed_Rejects") << queue.name;
  }
  EXPECT_EQ(DefaultPrinter(), "Feed_USB");
}

// What "lpoptions -d NAME" stores for the user, in a private home so that other tests keep the
// server's default.
std::string DefaultPrinterAfterLpoptions(const std::string& home, const std::string& choice) {
  fs::remove_all(home);
  fs::create_directories(home);
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", home.c_str(), 1);
  std::string found = "lpoptions failed";
  // A private server root too, so that nothing can reach the machine's own lpoptions.
  const std::string command =
      "CUPS_SERVERROOT='" + home + "' lpoptions -d " + choice + " >/dev/null";
  if (std::system(command.c_str()) == 0) {
    // libcups reads HOME once per thread, when the thread first calls it.
    std::thread([&] { found = DefaultPrinter(); }).join();
  }
  ::setenv("HOME", savedHome.c_str(), 1);
  return found;
}

TEST(PortfeedSpooler, TheUsersOwnDefaultPrinterComesBeforeTheServers) {
  const std::string home = (fs::path(KERF_TEST_TMP) / "portfeed-home").string();
  EXPECT_EQ(DefaultPrinterAfterLpoptions(home, "Feed_Par"), "Feed_Par");
  EXPECT_TRUE(fs::exists(fs::path(home) / ".cups" / "lpoptions"));
  EXPECT_EQ(DefaultPrinterAfterLpoptions(home, "feed_lower"), "feed_lower");
}

TEST(PortfeedSpooler, EachSendIsANewRawJobWithTheFileUnchanged) {
  std::vector<char> bytes(200 * 1024 + 17);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
  const std::string path = WriteFile("feed.plt", bytes);
  const std::size_t before = QueueJobs(Device).size();
  for (int press = 0; press < 2; ++press) {
    fs::remove(DeviceOutput(Device));
    ASSERT_TRUE(SendFile(Device, path));
    const auto job = WaitForLastJob(Device);
    EXPECT_EQ(job.state, IPP_JSTATE_COMPLETED);
    EXPECT_EQ(job.name, JobDocumentName);
    EXPECT_EQ(job.documents, 1);
    EXPECT_EQ(job.format, "application/vnd.cups-raw");
    EXPECT_TRUE(ReadAll(DeviceOutput(Device)) == bytes);
  }
  EXPECT_EQ(QueueJobs(Device).size(), before + 2);
}

TEST(PortfeedSpooler, EmptyFileIsStillOfferedAndLeavesNoJobWaiting) {
  const std::string path = WriteFile("empty.plt", {});
  const std::size_t before = QueueJobs(Device).size();
  SendFile(Device, path);  // the spooler refuses an empty document; either outcome is silent
  const auto jobs = QueueJobs(Device);
  ASSERT_EQ(jobs.size(), before + 1);
  EXPECT_EQ(jobs.back().name, JobDocumentName);
  EXPECT_GE(WaitForLastJob(Device).state, IPP_JSTATE_CANCELED);
}

TEST(PortfeedSpooler, MissingFileOrUnknownDeviceFailsWithoutAJob) {
  const std::string path = WriteFile("one.plt", {'I', 'N', ';'});
  const std::size_t before = QueueJobs(Device).size();
  EXPECT_FALSE(SendFile(Device, path + ".missing"));
  EXPECT_FALSE(SendFile(Device, fs::path(path).parent_path().string()));
  EXPECT_FALSE(SendFile("No such; $(device)", path));
  EXPECT_EQ(QueueJobs(Device).size(), before);
}

}  // namespace
}  // namespace kerf::portfeed
