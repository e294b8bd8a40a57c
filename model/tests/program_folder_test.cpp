// Which folder is the user's and where shipped data comes from, for the environments the
// program meets: a portable KERFSTUDIO_HOME, the desktop's XDG_CONFIG_HOME, only a HOME.
#include "model/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace kerf {
namespace {

namespace fs = std::filesystem;

// Sets or clears one variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProgramFolder, TheUserFolderFollowsTheEnvironment) {
  using Value = std::optional<std::string>;
  struct Case {
    Value portable, config, home;
    std::string folder;
  };
  const Case cases[] = {
      {"/opt/kerf/", "/x/config", "/home/ann", "/opt/kerf"},  // portable copy: everything there
      {std::nullopt, "/x/config/", "/home/ann", "/x/config/kerfstudio"},
      {std::nullopt, "relative/config", "/home/ann", "/home/ann/.config/kerfstudio"},  // ignored
      {std::nullopt, std::nullopt, "/home/ann", "/home/ann/.config/kerfstudio"},
      {"", "", "/home/ann/", "/home/ann/.config/kerfstudio"},  // empty means unset
      {std::nullopt, std::nullopt, "/", "/.config/kerfstudio"},
  };
  for (const Case& c : cases) {
    ScopedEnv portable("KERFSTUDIO_HOME", c.portable);
    ScopedEnv config("XDG_CONFIG_HOME", c.config);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserFolder(), c.folder) << c.folder;
    EXPECT_EQ(UserPath("/Config/docset.esf"), c.folder + "/Config/docset.esf");
  }
}

TEST(ProgramFolder, WithoutAUsableHomeTheAccountsFolderIsUsed) {
  ScopedEnv portable("KERFSTUDIO_HOME", std::nullopt);
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv home("HOME", "not/absolute");
  const std::string folder = UserFolder();
  // Never a relative folder or the root: a path built on it would land somewhere unexpected.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_TRUE(folder.ends_with("/.config/kerfstudio")) << folder;
}

TEST(ProgramFolder, CreatingTheUserFolderMakesItsParentsToo) {
  const fs::path root = fs::path(KERF_TEST_TMP) / "program_folder_test";
  fs::remove_all(root);
  ScopedEnv portable("KERFSTUDIO_HOME", std::nullopt);
  ScopedEnv config("XDG_CONFIG_HOME", (root / "config").string());
  EXPECT_TRUE(CreateUserFolder("/Plotter"));
  EXPECT_TRUE(fs::is_directory(root / "config" / "kerfstudio" / "Plotter"));
}

TEST(ProgramFolder, ShippedDataComesFromThePortableCopyOnlyWhereItHasOne) {
  const fs::path home = fs::path(KERF_TEST_TMP) / "program_folder_portable";
  fs::remove_all(home);
  fs::create_directories(home / "Language");
  ScopedEnv portable("KERFSTUDIO_HOME", home.string());
  EXPECT_EQ(DataPath("/Language"), (home / "Language").string());
  // A build run from its own folder has no share/kerfstudio beside it.
  EXPECT_EQ(DataFolder(), KERF_DATA_DIR);
  EXPECT_EQ(DataPath("/Fonts/hzskt.fon"), std::string(KERF_DATA_DIR) + "/Fonts/hzskt.fon");
}

}  // namespace
}  // namespace kerf
