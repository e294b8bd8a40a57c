// Desktop registration of ".vlw": files appear once, are rewritten only when changed,
// and program paths are quoted so that no part of them is taken as another argument.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "shell/app/xdg_registration.h"

namespace kerf::shell {
namespace {

namespace fs = std::filesystem;

// Points XDG_DATA_HOME (and, when given, PATH) elsewhere for one test.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (previous_)
      setenv(name_, previous_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(XdgRegistration, WritesMissingOrChangedFilesOnly) {
  const fs::path home = fs::path(KERF_TEST_TMP) / "xdg-registration";
  fs::remove_all(home);
  const ScopedEnvironment data("XDG_DATA_HOME", home.string());

  // The MIME definition, the two icons and the desktop entry.
  EXPECT_EQ(RegisterFileType("/opt/kerf studio/kerfstudio"), 4);
  const RegistrationFiles files = RegistrationPaths();
  for (const std::string& path :
       {files.mimePath, files.desktopPath, files.appIconPath, files.typeIconPath})
    EXPECT_TRUE(fs::exists(path)) << path;
  const auto stamp = fs::last_write_time(files.desktopPath);
  EXPECT_EQ(RegisterFileType("/opt/kerf studio/kerfstudio"), 0);
  EXPECT_EQ(fs::last_write_time(files.desktopPath), stamp);

  // A moved program rewrites the entry; the MIME definition stays.
  EXPECT_EQ(RegisterFileType("/usr/bin/kerfstudio"), 1);
  const std::string entry = ReadText(files.desktopPath);
  EXPECT_NE(entry.find("Exec=\"/usr/bin/kerfstudio\" %f\n"), std::string::npos);
  EXPECT_NE(entry.find("MimeType=application/x-vlwfile;"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=kerfstudio\n"), std::string::npos);
  EXPECT_TRUE(fs::path(files.appIconPath).filename() == "kerfstudio.svg");
  EXPECT_NE(ReadText(files.typeIconPath).find("<svg"), std::string::npos);
}

TEST(XdgRegistration, TheNewTypeIsCompiledIntoTheMimeCache) {
  const fs::path home = fs::path(KERF_TEST_TMP) / "xdg-registration-cache";
  fs::remove_all(home);
  const ScopedEnvironment data("XDG_DATA_HOME", home.string());
  if (!fs::exists("/usr/bin/update-mime-database")) GTEST_SKIP() << "no update-mime-database";
  ASSERT_GT(RegisterFileType("/usr/bin/kerfstudio"), 0);
  // What the desktop reads: the per-type file and the cache the tool writes.
  EXPECT_TRUE(fs::exists(home / "mime" / "application" / "x-vlwfile.xml"));
  EXPECT_TRUE(fs::exists(home / "mime" / "mime.cache"));
}

TEST(XdgRegistration, AMissingMimeToolIsSkippedQuietly) {
  const fs::path home = fs::path(KERF_TEST_TMP) / "xdg-registration-notool";
  fs::remove_all(home);
  fs::create_directories(home / "empty-bin");
  const ScopedEnvironment data("XDG_DATA_HOME", home.string());
  const ScopedEnvironment path("PATH", (home / "empty-bin").string());
  EXPECT_EQ(RegisterFileType("/usr/bin/kerfstudio"), 4);
  EXPECT_TRUE(fs::exists(RegistrationPaths().mimePath));
  EXPECT_FALSE(fs::exists(home / "mime" / "mime.cache"));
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
