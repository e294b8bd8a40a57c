// Desktop registration of ".vlw": files appear once, are rewritten only when changed,
// and program paths are quoted so that no part of them is taken as another argument.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "shell/app/xdg_registration.h"

namespace kerf::shell {
namespace {

namespace fs = std::filesystem;

TEST(XdgRegistration, WritesMissingOrChangedFilesOnly) {
  const fs::path home = fs::path(KERF_TEST_TMP) / "xdg-registration";
  fs::remove_all(home);
  const std::string previous = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);

  EXPECT_EQ(RegisterFileType("/opt/kerf studio/kerfstudio"), 2);
  const RegistrationFiles files = RegistrationPaths();
  EXPECT_TRUE(fs::exists(files.mimePath));
  EXPECT_TRUE(fs::exists(files.desktopPath));
  const auto stamp = fs::last_write_time(files.desktopPath);
  EXPECT_EQ(RegisterFileType("/opt/kerf studio/kerfstudio"), 0);
  EXPECT_EQ(fs::last_write_time(files.desktopPath), stamp);

  // A moved program rewrites the entry; the MIME definition stays.
  EXPECT_EQ(RegisterFileType("/usr/bin/kerfstudio"), 1);
  std::ifstream in(files.desktopPath);
  const std::string entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(entry.find("Exec=\"/usr/bin/kerfstudio\" %f\n"), std::string::npos);
  EXPECT_NE(entry.find("MimeType=application/x-vlwfile;"), std::string::npos);

  if (previous.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

TEST(XdgRegistration, ExecArgumentsAreQuotedAndEscaped) {
  const struct {
    const char* path;
    const char* quoted;
  } cases[] = {
      {"/a b/k", "\"/a b/k\""},
      {"/x$HOME/k", "\"/x\\\\$HOME/k\""},
      {"/q\"uote/`k`", "\"/q\\\\\"uote/\\\\`k\\\\`\""},
      {"/100%/k", "\"/100%%/k\""},
      {"/line\nbreak", "\"/line break\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteExecArgument(c.path), c.quoted) << c.path;
}

}  // namespace
}  // namespace kerf::shell
