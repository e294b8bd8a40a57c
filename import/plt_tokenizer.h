// The HPGL token scanner: maximal runs of bytes that are not delimiters, as the C
// library's strtok finds them in a NUL-terminated buffer. It reads the file through a
// fixed block buffer and hands each token out as a view into that buffer, so that a file
// of any size needs only one block's memory and no token is copied.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kerf::import {

class PltTokenizer {
 public:
  // Tokens longer than this are refused: no command, number or label piece needs it.
  static constexpr std::size_t MaxTokenLength = 1 << 16;

  // Reads `file` from its current position (not owned) the way plotter files were
  // written: CR LF counts as one LF, a Ctrl-Z byte ends the data. `delimiters` must
  // include LF, so that a CR LF pair never lies inside a token.
  PltTokenizer(std::FILE* file, std::string_view delimiters);

  // The next token, valid until the next call; false at the end of the data (a NUL byte
  // also ends it, as it ends a C string) or at a token longer than MaxTokenLength (then
  // TooLong() is true).
  bool Next(std::string_view& token) {
    // Most tokens are a few plain bytes between single delimiters, whole in the buffer;
    // anything else (CR, Ctrl-Z, NUL, the buffer's end) takes the full path.
    if (!ended_) {
      const char* data = buffer_.data();
      std::size_t at = pos_;
      while (at < size_ && KindOf(data[at]) == Delimiter) ++at;
      const std::size_t start = at;
      while (at < size_ && KindOf(data[at]) == Plain) ++at;
      if (at < size_ && at > start && KindOf(data[at]) == Delimiter &&
          at - start <= MaxTokenLength) {
        token = std::string_view(data + start, at - start);
        pos_ = at + 1;
        return true;
      }
    }
    return NextSlowly(token);
  }
  bool TooLong() const { return tooLong_; }

  // From the start of the data, the first token that begins with one of `firsts`, as
  // calling Next until one does would find it (Found, `token` set, or NotFound), but found
  // by searching the bytes for those letters rather than cutting every token. Unsure when
  // the data holds a stretch without a delimiter, where a token might be too long: the
  // caller then reads the data again from its start with Next.
  enum class Search { Found, NotFound, Unsure };
  Search FindTokenStartingWith(std::string_view firsts, std::string_view& token);

  // Bytes of the file consumed so far (raw, before the CR LF folding).
  std::uint64_t Offset() const { return bufferStart_ + pos_; }
  // True when reading stopped at a read error rather than at the end of the file.
  bool Failed() const { return failed_; }

 private:
  enum Kind : std::uint8_t { Plain, Delimiter, Special };  // Special: CR, Ctrl-Z, NUL

  Kind KindOf(char c) const { return kind_[static_cast<unsigned char>(c)]; }
  bool NextSlowly(std::string_view& token);
  bool SkipDelimiters();
  // True when the raw byte before a token byte makes that byte begin a token.
  bool EndsBefore(char previous) const;
  // True when a delimiter byte lies in [from, from + count) of the buffer.
  bool HasDelimiter(std::size_t from, std::size_t count) const;
  // The first byte of [from, to) that begins a token and is one of `firsts`; `to` if none.
  std::size_t FindStart(std::string_view firsts, std::size_t from, std::size_t to,
                        bool afterDelimiter) const;
  // After a CR at pos_: true when it and the byte after it read as one delimiter.
  bool CrEndsToken(std::size_t& keep);
  // Makes at least `count` bytes from pos_ available, moving the bytes from `keep` on to
  // the front of the buffer first (`keep` and pos_ follow them); false at the file's end.
  bool Fill(std::size_t& keep, std::size_t count);

  std::FILE* file_;
  std::array<Kind, 256> kind_{};
  std::string delimiters_;
  bool crIsDelimiter_ = false;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  std::uint64_t bufferStart_ = 0;  // file bytes consumed before buffer_[0]
  bool fileEnded_ = false;
  bool ended_ = false;
  bool tooLong_ = false;
  bool failed_ = false;
};

}  // namespace kerf::import
