// The installed programs in a read-only prefix (see install-fixture.sh), run by a new user
// without KERFSTUDIO_HOME: kerfcut cuts the installed samples with the shipped data, a plotter
// definition of the user's own comes before the shipped one, and kerfstudio starts. Nothing
// may be written into the prefix.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "model/notifier.h"
#include "model/program_folder.h"
#include "output/plotter.h"
#include "testing/test_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Prefix() {
  const char* prefix = std::getenv("KERF_INSTALL_PREFIX");
  return prefix ? prefix : "";
}

fs::path Samples() {
  return Prefix() / "share" / "kerfstudio" / "Sample";
}

// The plotter X of the job's first pen-up move.
long FirstPenUpX(const std::string& job) {
  const std::size_t at = job.find("PU");
  return at == std::string::npos ? -1 : std::strtol(job.c_str() + at + 2, nullptr, 10);
}

class InstalledProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_regular_file(Prefix() / "bin" / "kerfcut")) << Prefix();
    ASSERT_EQ(std::getenv("KERFSTUDIO_HOME"), nullptr);
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    userFolder_ = fs::path(config) / "kerfstudio";
    ASSERT_EQ(kerf::UserFolder(), userFolder_.string());
    fs::remove_all(userFolder_);  // a new user
    work_ = fs::path(KERF_TEST_TMP) / "installed_programs";
    fs::remove_all(work_);
    fs::create_directories(work_);
    before_ = kerf::testing::FolderListing(Prefix());
  }
  void TearDown() override {
    if (!before_.empty()) {
      EXPECT_EQ(kerf::testing::FolderListing(Prefix()), before_)
          << "the installation was written to";
    }
    EXPECT_EQ(kerf::testing::FolderListing(Prefix()), before_) << "the installation was written to";
  }
  // The installed kerfcut's job for an installed sample.
  std::string InstalledJob(const char* sample) {
    const fs::path job = work_ / (std::string(sample) + ".plt");
    const std::string command = (Prefix() / "bin" / "kerfcut").string() + " plot '" +
                                (Samples() / sample).string() + "' -o '" + job.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return kerf::testing::ReadAll(job);
  }

  fs::path userFolder_;
  fs::path work_;
  std::map<std::string, std::string> before_;
};

TEST_F(InstalledProgramsTest, KerfcutCutsWithTheShippedDataThenTheUsersOwnDefinition) {
  EXPECT_NE(InstalledJob("chinese_strokes.vlw").find("PD"), std::string::npos);

  // The same design cut by the build's kerfcut, with the built-in definition (1000 units per
  // inch); the prefix ships one of 2000.
  const fs::path builtIn = work_ / "built-in.plt";
  const std::string command = "KERFSTUDIO_HOME='" + (work_ / "empty").string() + "' " +
                              KERFCUT_BIN + " plot '" + (Samples() / "logo.dxf").string() +
                              "' -o '" + builtIn.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const long x = FirstPenUpX(kerf::testing::ReadAll(builtIn));
  ASSERT_GT(x, 100);
  EXPECT_NEAR(FirstPenUpX(InstalledJob("logo.dxf")), 2 * x, 2);

  // A definition the user saved (here at 500 units per inch) is found first.
  kerf::output::CPlotter own;
  own.name = "VELTA220";
  own.resolution = 500;
  kerf::RecordingNotifier notifier;
  ASSERT_TRUE(own.Save(notifier));
  EXPECT_TRUE(fs::is_regular_file(userFolder_ / "Plotter" / "VELTA220.drv"));
  EXPECT_NEAR(FirstPenUpX(InstalledJob("logo.dxf")), x / 2, 2);
}

// What the desktop finds in the prefix: the four programs, entries naming programs on
// PATH (not a path of the build), the MIME definitions, icons in every hicolor size and the
// manual pages.
TEST_F(InstalledProgramsTest, ThePrefixHoldsWhatTheDesktopNeeds) {
  for (const char* program : {"kerfstudio", "kerfcut", "portfeed", "setup"}) {
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "bin" / program)) << program;
  }
  const fs::path share = Prefix() / "share";
  const std::string entry = kerf::testing::ReadAll(share / "applications" / "kerfstudio.desktop");
  EXPECT_NE(entry.find("Exec=\"kerfstudio\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("application/x-vlwfile;image/vnd.dxf;application/vnd.hp-hpgl;"),
            std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(share / "applications" / "kerfstudio-portfeed.desktop"));
  const std::string mime =
      kerf::testing::ReadAll(share / "mime" / "packages" / "kerfstudio-vlw.xml");
  EXPECT_NE(mime.find("<glob pattern=\"*.vlw\"/>"), std::string::npos);
  for (const char* size :
       {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
    const fs::path icon = share / "icons" / "hicolor" / size / "apps" / "kerfstudio.png";
    const std::string png = kerf::testing::ReadAll(icon);
    ASSERT_GT(png.size(), 24u) << icon;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The PNG header's width: the size the folder names.
    const auto width =
        (static_cast<unsigned char>(png[18]) << 8) | static_cast<unsigned char>(png[19]);
    EXPECT_EQ(std::to_string(width) + "x" + std::to_string(width), size);
    EXPECT_TRUE(fs::is_regular_file(share / "icons" / "hicolor" / size / "mimetypes" /
                                    "application-x-vlwfile.png"));
  }
  EXPECT_TRUE(
      fs::is_regular_file(share / "icons" / "hicolor" / "scalable" / "apps" / "kerfstudio.svg"));
  for (const char* page : {"kerfcut.1.gz", "portfeed.1.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(share / "man" / "man1" / page)) << page;
  }
}

// A user with an empty home converts a drawing with the installed kerfcut, saving the
// document into their home; a second run finds and reads it.
TEST_F(InstalledProgramsTest, KerfcutSavesADocumentThatTheNextRunReads) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  fs::remove_all(home);
  fs::create_directories(home);
  const fs::path design = fs::path(home) / "logo.vlw";
  const std::string kerfcut = (Prefix() / "bin" / "kerfcut").string();
  const std::string convert =
      kerfcut + " convert '" + (Samples() / "logo.dxf").string() + "' '" + design.string() + "'";
  ASSERT_EQ(std::system(convert.c_str()), 0) << convert;
  ASSERT_TRUE(fs::is_regular_file(design));
  const fs::path info = work_ / "info.json";
  const std::string read =
      kerfcut + " info '" + design.string() + "' --json > '" + info.string() + "'";
  ASSERT_EQ(std::system(read.c_str()), 0) << read;
  EXPECT_NE(kerf::testing::ReadAll(info).find("elements"), std::string::npos)
      << kerf::testing::ReadAll(info);
}

TEST_F(InstalledProgramsTest, KerfstudioStartsWithAnInstalledSample) {
  const std::string program = (Prefix() / "bin" / "kerfstudio").string();
  const std::string design = (Samples() / "sign_lettering.vlw").string();
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(design.c_str()),
                             nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  // A start that fails (a file it cannot open, data it cannot find) ends the program at once;
  // one that works runs until it is closed.
  int status = 0;
  pid_t ended = 0;
  for (int waited = 0; waited < 30 && ended == 0; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ended = ::waitpid(pid, &status, WNOHANG);
  }
  EXPECT_EQ(ended, 0) << "kerfstudio ended with status " << status;
  if (ended == 0) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, &status, 0);
  }
}

}  // namespace
