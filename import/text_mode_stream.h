// A buffered byte source over an open file that reads the way the importers' files were
// written for: CR LF comes out as one LF, and a Ctrl-Z byte ends the data. Files of any
// size stream through a fixed buffer.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kerf::import {

class TextModeStream {
 public:
  static constexpr int End = -1;

  // Does not take ownership; reads from the file's current position.
  explicit TextModeStream(std::FILE* file) : file_(file) {}

  // The next byte (0 ... 255), or End at the end of the data.
  int Get() {
    if (pos_ == size_ && !Refill()) return End;
    const int c = buffer_[pos_++];
    if (c == '\r') {
      if (pos_ == size_ && !Refill()) return c;
      if (buffer_[pos_] == '\n') {
        ++pos_;
        return '\n';
      }
    } else if (c == CtrlZ) {
      ended_ = true;
      pos_ = size_ = 0;
      return End;
    }
    return c;
  }

  // Bytes marked in such a table end a run.
  using StopTable = std::array<bool, 256>;

  // Appends to `out` the bytes that Get would return one by one up to the next byte
  // marked in `stops` (or CR or Ctrl-Z, which Get translates), as far as the buffer holds
  // them and `out` stays within `limit` bytes. The readers copy the plain middle of a line
  // or token at once this way instead of byte by byte.
  void AppendRun(std::string& out, std::size_t limit, const StopTable& stops);

  // Bytes of the file consumed so far (raw, before the CR LF folding).
  std::uint64_t Offset() const { return consumed_ - (size_ - pos_); }
  // True when reading stopped at a read error rather than at the end of the file.
  bool Failed() const { return failed_; }

 private:
  static constexpr int CtrlZ = 0x1A;

  bool Refill();

  std::FILE* file_;
  std::array<unsigned char, 1 << 16> buffer_{};
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  std::uint64_t consumed_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

// Reads one line without its LF into `line`. A line longer than `limit` bytes stops the
// reading there with TooLong; the rest of it is left unread.
enum class LineRead { Line, End, TooLong };
LineRead ReadLine(TextModeStream& stream, std::string& line, std::size_t limit);

}  // namespace kerf::import
