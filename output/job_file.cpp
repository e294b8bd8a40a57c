// Streaming job file with rename-on-completion; see job_file.h.
#include "output/job_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kerf::output {

namespace {
// Streams a job into a temporary file and renames it at the end: Create, then Write as often as
// needed, then Commit or Discard. A nonempty temporaryPath_ marks a file still to be removed, so
// Commit clears it after closing, whether or not the rename worked, and the destructor's Discard
// finds nothing to do. A failed write sets failed_, which stays set until the next Create.
constexpr std::size_t BufferSize = 1 << 16;
}  // namespace

JobFile::~JobFile() {
  Discard();
}

bool JobFile::Create(const std::string& path) {
  Discard();
  path_ = path;
  failed_ = false;
  // A name of our own beside the destination; O_EXCL refuses to reuse anybody's file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath_ = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      // Only a taken name is worth another try with the next number.
      if (errno == EEXIST) continue;
      break;
    }
    file_.reset(::fdopen(fd, "wb"));
    if (!file_) {
      ::close(fd);
      break;
    }
    std::setvbuf(file_.get(), nullptr, _IOFBF, BufferSize);
    return true;
  }
  ::unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
  return false;
}

bool JobFile::Write(std::string_view bytes) {
  if (!file_ || failed_) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    failed_ = true;
  }
  return !failed_;
}

bool JobFile::Commit() {
  if (!file_) return false;
  // Closing flushes the buffer, so a full disk may show only here; release() keeps the handle from
  // closing the file again.
  const bool closed = std::fclose(file_.release()) == 0;
  if (failed_ || !closed || std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    return false;
  }
  temporaryPath_.clear();
  return true;
}

void JobFile::Discard() {
  if (file_) file_.reset();
  if (!temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
}

}  // namespace kerf::output
