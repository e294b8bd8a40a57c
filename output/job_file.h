// The file a cutting job is streamed into. It is written under a temporary name beside
// its destination and renamed over it only when complete, so a job that fails part-way
// never leaves a file that a later send could pick up as a finished job.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "model/open_file.h"

namespace kerf::output {

class JobFile {
 public:
  JobFile() = default;
  ~JobFile();  // an uncommitted file is removed
  JobFile(const JobFile&) = delete;
  JobFile& operator=(const JobFile&) = delete;

  // False when the temporary file beside `path` cannot be created.
  bool Create(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // False once any write has failed (a full disk); later writes are skipped.
  bool Write(std::string_view bytes);
  // Closes the file and renames it over the destination; false (and nothing left
  // behind) when a write, the close or the rename failed.
  bool Commit();
  // Closes and removes the temporary file; the destination is untouched.
  void Discard();

 private:
  FileHandle file_;
  std::string path_;
  std::string temporaryPath_;
  bool failed_ = false;
};

}  // namespace kerf::output
