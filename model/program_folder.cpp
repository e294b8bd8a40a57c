// The two layers of the program folder; see program_folder.h.
#include "model/program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kerf {

namespace fs = std::filesystem;

namespace {

// Resolves paths in two layers from the environment, the account's entry and the running
// executable's location. The user side tries its candidates in a fixed order, and an empty string
// means no folder was found; UserPath and CreateUserFolder pass that on as an empty path or false.
// The data side prefers an existing copy in the portable folder, then the installed share folder,
// then the built-in one. Nothing is cached, so each call looks at the environment again.
std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// An environment value that names an absolute folder; empty otherwise (the desktop's rules
// ignore relative values).
std::string AbsoluteFolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  return WithoutTrailingSlashes(value);
}

std::string HomeFolder() {
  std::string home = AbsoluteFolderFromEnvironment("HOME");
  if (!home.empty()) return home;
  // No usable HOME (a service or a stripped environment): the account's own entry.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // The call also returns 0 when the account has no entry, leaving found null, so both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    // pw_dir points into buffer, so it must be copied into the returned string before the buffer
    // goes.
    return found->pw_dir;
  }
  return {};
}

// KERFSTUDIO_HOME; empty when it is not set.
std::string PortableFolder() {
  const char* home = std::getenv("KERFSTUDIO_HOME");
  if (!home || !*home) return {};
  return WithoutTrailingSlashes(home);
}

}  // namespace

std::string UserFolder() {
  if (std::string portable = PortableFolder(); !portable.empty()) return portable;
  std::string config = AbsoluteFolderFromEnvironment("XDG_CONFIG_HOME");
  if (config.empty()) {
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    // A home of "/" gives "/.config", not "//.config".
    config = (home == "/" ? "" : home) + "/.config";
  }
  return config + "/kerfstudio";
}

std::string UserPath(std::string_view relative) {
  const std::string folder = UserFolder();
  if (folder.empty()) return {};
  return folder + std::string(relative);
}

bool CreateUserFolder(std::string_view relative) {
  const std::string folder = UserPath(relative);
  if (folder.empty()) return false;
  std::error_code error;
  fs::create_directories(folder, error);
  // The folder's existence decides, since create_directories also returns false when it was
  // already there.
  return fs::is_directory(folder, error);
}

std::string DataFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // An executable in /usr/bin gives /usr/share/kerfstudio.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "kerfstudio";
    if (fs::is_directory(installed, error)) return installed.string();
  }
  return KERF_DATA_DIR;
}

std::string DataPath(std::string_view relative) {
  if (const std::string portable = PortableFolder(); !portable.empty()) {
    std::string own = portable + std::string(relative);
    std::error_code error;
    if (fs::exists(own, error)) return own;
  }
  return DataFolder() + std::string(relative);
}

}  // namespace kerf
