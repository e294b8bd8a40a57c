// `kerfcut printers` and `kerfcut send` run as a user would run them, against the private
// cupsd of the test fixture: output, exit status and the message on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/cups_test_support.h"
#include "testing/test_files.h"

// Each test starts the built program as a child process and compares its exit status, standard
// output and standard error with fixed expectations. The fixture empties a working directory
// before each test, and the input files and both captured streams live there, so nothing carries
// over between tests. Jobs that are accepted go through a real queue to a device file, and the
// test waits for the job before it reads what the device received.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using kerf::testing::DeviceOutput;
using kerf::testing::ReadAll;
using kerf::testing::WaitForLastJob;

// The status stays -1 if the program could not be started or did not exit by itself, for instance
// when a signal ended it; no expected exit status here equals it.
struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const fs::path& path) {
  return kerf::testing::ReadAll(path);
}

class SpoolerVerbsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(KERF_TEST_TMP) / "kerfcut-spooler";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // Starts the program directly, without a shell, so quotes, semicolons and dollar signs in an
  // argument arrive unchanged. The arguments are taken by value because the program path is put in
  // front and argv needs writable characters.
  Outcome Kerfcut(std::vector<std::string> args) {
    args.insert(args.begin(), KERFCUT_PATH);
    std::vector<char*> argv;
    // These pointers refer into the strings of args, so args must not change from here until the
    // spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string outPath = (dir_ / "stdout").string(), errPath = (dir_ / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncation matters when one test runs the program several times: a shorter output would
    // otherwise keep the tail of the previous one.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    Outcome run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      // The streams are read back only after this wait, when the child has finished writing.
      waitpid(pid, &status, 0);
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
  }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    kerf::testing::WriteBytes(path, bytes);
    return path.string();
  }

  fs::path dir_;
};

TEST_F(SpoolerVerbsTest, PrintersListsEachCutterAsNameDriverPort) {
  const Outcome run = Kerfcut({"printers"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "VELTA_Cli\tVELTA Cutter\tfile://" + DeviceOutput("cli.plt") +
                         "\n"
                         "VELTA_File\tVELTA Cutter\tfile://" +
                         DeviceOutput("file.plt") +
                         "\n"
                         "VELTA_Net\tVELTA Cutter\tsocket://127.0.0.1:9100\n");
  EXPECT_EQ(Kerfcut({"printers", "extra"}).status, 2);
}

TEST_F(SpoolerVerbsTest, SendHandsTheFileToTheQueueUnderTheGivenName) {
  const std::string job = "IN;PU0,0;PD400,0;PU;\n";
  const std::string path = WriteFile("veltaplot.plt", job);
  // Removed first, so that the bytes compared below can only come from this job.
  fs::remove(DeviceOutput("cli.plt"));
  const Outcome run = Kerfcut({"send", path, "--printer", "VELTA_Cli", "--name", "Sign; $(id)"});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto record = WaitForLastJob("VELTA_Cli");
  EXPECT_EQ(record.name, "Sign; $(id)");
  EXPECT_EQ(ReadAll(DeviceOutput("cli.plt")), std::vector<char>(job.begin(), job.end()));

  // Without --name the job takes the file's name, stripped of its directory.
  EXPECT_EQ(Kerfcut({"send", path, "--printer", "VELTA_Cli"}).status, 0);
  EXPECT_EQ(WaitForLastJob("VELTA_Cli").name, "veltaplot.plt");
}

TEST_F(SpoolerVerbsTest, FailuresAndMisuseGiveTheirExitStatusAndMessage) {
  const std::string empty = WriteFile("empty.plt", "");
  const std::string job = WriteFile("job.plt", "IN;");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"send", empty, "--printer", "VELTA_Cli"}, 1, "error: file is empty\n"},
      {{"send", job, "--printer", ""}, 1, "error: no printter selected\n"},
      {{"send", job, "--printer", "Nobody"}, 1, "error: The printer or class does not exist.\n"},
      {{"send", job}, 2, ""},
      {{"send", job, job, "--printer", "VELTA_Cli"}, 2, ""},
      {{"send", job, "--printer"}, 2, ""},
      {{"send", job, "--printer", "VELTA_Cli", "--copies", "2"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome run = Kerfcut(c.args);
    EXPECT_EQ(run.status, c.status);
    // Misuse is recognised by the usage line somewhere in the message, while a failure with status
    // 1 must match its text to the last character.
    if (c.status == 2) {
      EXPECT_NE(run.err.find("usage: kerfcut send"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, c.err);
    }
  }
}

}  // namespace
