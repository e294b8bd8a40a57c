// A file's bytes held so that a reader can hand back what it has already consumed.
// Loading a large document then never holds the whole file and the whole element
// list at the same time: the consumed front of the file is returned to the system
// while the elements it described are built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kerf::document {

class FileBuffer {
 public:
  // The whole file, or nullopt with the system's reason in *error.
  static std::optional<FileBuffer> Read(const std::string& path, std::string* error = nullptr);

  FileBuffer(FileBuffer&& other) noexcept;
  FileBuffer& operator=(FileBuffer&& other) noexcept;
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;
  ~FileBuffer();

  std::span<const std::uint8_t> Bytes() const;
  // Gives the whole pages before `offset` back to the system; they read as zeros after.
  // Cheap to call often: it acts only once a sizeable stretch has been consumed.
  void ReleaseBefore(std::size_t offset);

 private:
  FileBuffer() = default;
  void Unmap();

  std::uint8_t* mapped_ = nullptr;  // private anonymous memory holding the file
  std::size_t mappedSize_ = 0;
  std::size_t size_ = 0;
  std::size_t released_ = 0;
  std::vector<std::uint8_t> copy_;  // for files whose size is not known beforehand
};

}  // namespace kerf::document
