// Helpers shared by the import tests: scratch files, and a flat view of what an import put
// into a pattern.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "document/pattern.h"
#include "model/block_ele.h"
#include "model/notifier.h"

namespace kerf::import::testing {

namespace fs = std::filesystem;

inline fs::path ScratchFile(const std::string& suite, const std::string& name,
                            std::string_view bytes) {
  const fs::path folder = fs::path(KERF_TEST_TMP) / suite;
  fs::create_directories(folder);
  const fs::path path = folder / name;
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
  return path;
}

inline fs::path SourceData(const std::string& name) {
  return fs::path(KERF_SOURCE_DIR) / "import" / "tests" / "data" / name;
}

inline std::string Messages(const RecordingNotifier& notifier) {
  std::string all;
  for (const auto& entry : notifier.entries) all += entry.text + "\n";
  return all;
}

}  // namespace kerf::import::testing
