// Program folder lookup; see program_folder.h.
#include "model/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kerf {

namespace fs = std::filesystem;

std::string ProgramFolder() {
  if (const char* home = std::getenv("KERFSTUDIO_HOME"); home && *home) {
    std::string folder(home);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path().string();
}

std::string ProgramPath(std::string_view relative) {
  return ProgramFolder() + std::string(relative);
}

std::string DataPath(std::string_view relative) {
  std::string own = ProgramPath(relative);
  std::error_code error;
  if (fs::exists(own, error)) return own;
  return std::string(KERF_DATA_DIR) + std::string(relative);
}

}  // namespace kerf
