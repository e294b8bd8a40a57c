// Scratch files and golden comparison for the tests; see test_files.h.
#include "testing/test_files.h"

#include <fstream>
#include <iterator>

namespace kerf::testing {

// Errors while clearing are ignored, so leftovers can survive a failed removal, but a failed
// creation throws. `name` must be relative: joining an absolute path would drop the scratch root,
// and the removal would hit that path instead.
fs::path ScratchFolder(std::string_view name) {
  const fs::path folder = fs::path(KERF_TEST_TMP) / name;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  return folder;
}

fs::path ScratchPath(std::string_view folder, std::string_view file) {
  const fs::path where = fs::path(KERF_TEST_TMP) / folder;
  fs::create_directories(where);
  std::error_code ignored;
  // Also clears a folder of that name; a missing entry is no error.
  fs::remove_all(where / file, ignored);
  return where / file;
}

fs::path ScratchFile(std::string_view folder, std::string_view file, std::string_view bytes) {
  const fs::path where = fs::path(KERF_TEST_TMP) / folder;
  fs::create_directories(where);
  const fs::path path = where / file;
  WriteBytes(path, bytes);
  return path;
}

fs::path SourcePath(std::string_view relative) {
  return fs::path(KERF_SOURCE_DIR) / relative;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer first, so a write that fails only then, as on a full disk, still
  // shows in the stream state tested next.
  out.close();
  EXPECT_TRUE(out) << "cannot write " << path;
}

void WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  WriteBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  const std::string text = ReadAll(path);
  return {text.begin(), text.end()};
}

std::map<std::string, std::string> FolderListing(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto time = fs::last_write_time(entry.path()).time_since_epoch().count();
    // Folders count as size 0, since file_size is not portable for them; a 5-byte file at tick 900
    // becomes "5@900".
    const auto size = entry.is_regular_file() ? fs::file_size(entry.path()) : 0;
    files[entry.path().string()] = std::to_string(size) + "@" + std::to_string(time);
  }
  return files;
}

::testing::AssertionResult MatchesGolden(std::string_view actual, const fs::path& fixture) {
  // The existence test matters for empty output: a missing fixture reads as empty and would
  // otherwise match it.
  if (fs::exists(fixture) && ReadAll(fixture) == actual) return ::testing::AssertionSuccess();
  const fs::path dump = fixture.string() + ".actual";
  WriteBytes(dump, actual);
  return ::testing::AssertionFailure()
         << fixture.filename().string() << " differs; actual written to " << dump;
}

::testing::AssertionResult MatchesGolden(std::span<const std::uint8_t> actual,
                                         const fs::path& fixture) {
  // The view carries its length, so zero bytes do not cut the comparison short.
  return MatchesGolden(
      std::string_view(reinterpret_cast<const char*>(actual.data()), actual.size()), fixture);
}

}  // namespace kerf::testing
