// What tests of every subsystem need of the file system: fresh scratch folders in the
// build tree, whole files written and read back, fixture paths in the source tree, and
// golden comparison that leaves the actual bytes beside the fixture when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerf::testing {

namespace fs = std::filesystem;

// An empty folder below the build's scratch area; `name` may hold slashes. Whatever an
// earlier run left there is removed.
fs::path ScratchFolder(std::string_view name);

// A path below the scratch area whose folder exists and at which nothing is left from an
// earlier run, for a test to create its file at.
fs::path ScratchPath(std::string_view folder, std::string_view file);

// `bytes` written to `folder` (below the scratch area, created when missing) / `file`,
// replacing an older file; the folder's other files stay.
fs::path ScratchFile(std::string_view folder, std::string_view file, std::string_view bytes);

// A path in the source tree, such as "output/tests/data/square.plt".
fs::path SourcePath(std::string_view relative);

// The whole file replaced by `bytes`; a failure is a test failure.
void WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes);
void WriteBytes(const fs::path& path, std::string_view bytes);

// The whole file; empty when it cannot be read.
std::string ReadAll(const fs::path& path);
std::vector<std::uint8_t> ReadBytes(const fs::path& path);

// Every file and folder below `folder` with its size and modification time: two equal
// listings taken around a run show that the run wrote nothing there.
std::map<std::string, std::string> FolderListing(const fs::path& folder);

// Success when `fixture` holds exactly `actual`. Otherwise the actual bytes are written to
// "<fixture>.actual" so the difference can be seen, and the failure names both.
::testing::AssertionResult MatchesGolden(std::string_view actual, const fs::path& fixture);
::testing::AssertionResult MatchesGolden(std::span<const std::uint8_t> actual,
                                         const fs::path& fixture);

}  // namespace kerf::testing
