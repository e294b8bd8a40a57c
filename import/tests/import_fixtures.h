// Helpers shared by the import tests: the fixture folder, the shared scratch files, and the
// messages an import reported.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "document/pattern.h"
#include "model/block_ele.h"
#include "model/notifier.h"
#include "testing/test_files.h"

namespace kerf::import::testing {

namespace fs = std::filesystem;

using kerf::testing::ScratchFile;

inline fs::path SourceData(const std::string& name) {
  return kerf::testing::SourcePath("import/tests/data") / name;
}

inline std::string Messages(const RecordingNotifier& notifier) {
  std::string all;
  for (const auto& entry : notifier.entries) all += entry.text + "\n";
  return all;
}

}  // namespace kerf::import::testing
