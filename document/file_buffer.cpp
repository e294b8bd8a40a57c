// FileBuffer: anonymous memory filled with read(), released from the front with
// madvise. Anonymous memory rather than a file mapping, so that a file shrinking
// under the reader can never fault it.
#include "document/file_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "model/file_io.h"

namespace kerf::document {

namespace {

// Loads a whole file into memory and lets a front-to-back reader give pages back as it goes. Read
// fills an anonymous mapping for a regular, non-empty file and an ordinary vector otherwise;
// whether mapped_ is set tells the other methods which of the two holds the bytes. ReleaseBefore
// acts only on the mapping, which stays reserved at full length until Unmap.
constexpr std::size_t ReleaseStep = std::size_t{4} << 20;

void SetError(std::string* error, const std::string& path) {
  if (error) *error = path + ": " + std::strerror(errno);
}

}  // namespace

std::optional<FileBuffer> FileBuffer::Read(const std::string& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, path);
    return std::nullopt;
  }
  struct stat info {};
  // A size of 0 goes this way too, since mmap refuses a zero length.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
    // Pipes, devices and folders: the plain reader knows how to treat them.
    ::close(fd);
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    FileBuffer buffer;
    buffer.copy_ = std::move(*bytes);
    buffer.size_ = buffer.copy_.size();
    return buffer;
  }
  FileBuffer buffer;
  buffer.mappedSize_ = static_cast<std::size_t>(info.st_size);
  void* memory = ::mmap(nullptr, buffer.mappedSize_, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    // Taken before close, which may overwrite errno.
    SetError(error, path);
    ::close(fd);
    return std::nullopt;
  }
  buffer.mapped_ = static_cast<std::uint8_t*>(memory);
  while (buffer.size_ < buffer.mappedSize_) {
    const ssize_t n = ::read(fd, buffer.mapped_ + buffer.size_, buffer.mappedSize_ - buffer.size_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(error, path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;  // the file shrank since fstat: take what is there
    buffer.size_ += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return buffer;
}

FileBuffer::FileBuffer(FileBuffer&& other) noexcept {
  *this = std::move(other);
}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept {
  if (this != &other) {
    Unmap();
    // The source is left without a mapping, so its destructor does not unmap memory that now
    // belongs here.
    mapped_ = std::exchange(other.mapped_, nullptr);
    mappedSize_ = std::exchange(other.mappedSize_, 0);
    size_ = std::exchange(other.size_, 0);
    released_ = std::exchange(other.released_, 0);
    copy_ = std::move(other.copy_);
  }
  return *this;
}

FileBuffer::~FileBuffer() {
  Unmap();
}

void FileBuffer::Unmap() {
  if (mapped_) ::munmap(mapped_, mappedSize_);
  mapped_ = nullptr;
}

std::span<const std::uint8_t> FileBuffer::Bytes() const {
  if (mapped_) return {mapped_, size_};
  return copy_;
}

// Bytes before `offset` must not be read again: private anonymous pages read as zeros after
// MADV_DONTNEED. An advance of less than 4 MiB past the last release does nothing, so small steps
// cost no system call.
void FileBuffer::ReleaseBefore(std::size_t offset) {
  if (!mapped_ || offset < released_ + ReleaseStep) return;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Rounded down so that the page holding `offset` keeps its data: with 4096-byte pages, offset
  // 5000000 covers 1220 whole pages and end is 4997120.
  const std::size_t end = std::min(offset, size_) / page * page;
  if (end <= released_) return;
  ::madvise(mapped_ + released_, end - released_, MADV_DONTNEED);
  released_ = end;
}

}  // namespace kerf::document
