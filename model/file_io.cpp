// Whole-file reading and crash-safe writing; see file_io.h.
#include "model/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace kerf {

namespace {

// Reads whole files into memory, and replaces files by filling a temporary one that is renamed
// over the target only once its data, mode and close have succeeded. FileDescriptor closes what
// was opened on early returns, and WriteAll pushes each piece out completely. Errors travel
// through errno, so SetError has to run before cleanup such as unlink can overwrite it. The span
// overload is the producer overload with a single piece.
void SetError(std::string* error, std::string_view what) {
  if (error) *error = std::string(what) + ": " + std::strerror(errno);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Two owners of one descriptor would close the same number twice.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now so that a failing close (delayed write error) can be reported.
  bool Close() {
    const int fd = fd_;
    // Forgotten before the close, so the destructor does not close the number again even when this
    // close fails.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal arrived before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than offered; the next turn continues after them.
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::string* error) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    SetError(error, path);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    SetError(error, path);
    return std::nullopt;
  }
  // Opening a directory read-only succeeds, so it is turned away here with a fitting errno.
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    SetError(error, path);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  // The size only saves reallocations. The loop reads until end of file, so a file that grows
  // meanwhile is still read to its end.
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, path);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error) {
  return WriteFileAtomically(
      path, [bytes](const ChunkWriter& write) { return write(bytes); }, error);
}

bool WriteFileAtomically(const std::string& path,
                         const std::function<bool(const ChunkWriter&)>& produce,
                         std::string* error) {
  // Used for a new file; mkstemp creates its file for the owner alone, so the mode has to be set
  // explicitly below.
  mode_t mode = 0644;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      errno = EISDIR;
      SetError(error, path);
      return false;
    }
    mode = existing.st_mode & 07777;
  }
  // The temporary name extends the target's own path because rename cannot cross file systems.
  // mkstemp replaces the X's in place, so `temp` then holds the real name for unlink and rename.
  std::string temp = path + ".XXXXXX";
  FileDescriptor file(::mkstemp(temp.data()));
  if (file.get() < 0) {
    SetError(error, path);
    return false;
  }
  bool writeFailed = false;
  const ChunkWriter write = [&](std::span<const std::uint8_t> piece) {
    // The first failure sticks: later pieces are refused even if the producer ignores the result
    // and carries on.
    if (!writeFailed) writeFailed = !WriteAll(file.get(), piece);
    return !writeFailed;
  };
  const bool produced = produce(write);
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  const bool written =
      produced && !writeFailed && ::fchmod(file.get(), mode) == 0 && ::fsync(file.get()) == 0;
  if (!written || !file.Close()) {
    // A producer that stopped by itself leaves no meaningful errno, so no reason is reported then.
    if (produced || writeFailed) SetError(error, path);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, path);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat info {};
  // A file that cannot be examined, a missing one included, does not count as read-only.
  if (::stat(path.c_str(), &info) != 0) return false;
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace kerf
