// Byte-for-byte comparison of job files against the fixtures in output/tests/data; on
// a mismatch the actual bytes are written beside the fixture as "<name>.actual".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kerf::output::testing {

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(KERF_SOURCE_DIR) / "output" / "tests" / "data" / name;
}

inline ::testing::AssertionResult MatchesGolden(const std::string& actual,
                                                const std::string& fixture) {
  const auto path = FixturePath(fixture);
  const std::string expected = ReadAll(path);
  if (std::filesystem::exists(path) && actual == expected) return ::testing::AssertionSuccess();
  std::ofstream(path.string() + ".actual", std::ios::binary) << actual;
  return ::testing::AssertionFailure()
         << fixture << " differs; actual written to " << path << ".actual";
}

}  // namespace kerf::output::testing
