// A real small file system for fault tests: a tmpfs of a few kilobytes mounted on a
// scratch folder, which fills up like a full disk and can be turned read-only under the
// program's feet. Mounting needs root (as CI runs); elsewhere the test skips and says why.
#pragma once

#include <filesystem>
#include <string>

namespace kerf::testing {

class TinyFilesystem {
 public:
  // Mounts a tmpfs of `kilobytes` on a fresh scratch folder named `name`.
  TinyFilesystem(const std::string& name, int kilobytes);
  ~TinyFilesystem();  // unmounts
  TinyFilesystem(const TinyFilesystem&) = delete;
  TinyFilesystem& operator=(const TinyFilesystem&) = delete;

  // Empty when mounted; else why not, for GTEST_SKIP.
  const std::string& WhyNot() const { return whyNot_; }
  const std::filesystem::path& Root() const { return root_; }

  // Writes zeros into a filler file until nothing more fits.
  void Fill() const;
  // Removes the filler again.
  void Unfill() const;
  // Remounts read-only (true) or writable; root cannot write either way round it.
  bool SetReadOnly(bool readOnly) const;

 private:
  std::filesystem::path root_;
  std::string whyNot_;
};

}  // namespace kerf::testing
