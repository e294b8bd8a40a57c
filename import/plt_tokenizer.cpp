// The HPGL token scanner; see plt_tokenizer.h.
#include "import/plt_tokenizer.h"

#include <cstring>

#include "model/check.h"

namespace kerf::import {

namespace {

constexpr unsigned char CtrlZ = 0x1A;
// Room for the longest token and its look-ahead, and a read after it; kept small, as the
// import's peak memory includes it.
constexpr std::size_t BufferSize = PltTokenizer::MaxTokenLength + (1 << 15);

}  // namespace

PltTokenizer::PltTokenizer(std::FILE* file, std::string_view delimiters)
    : file_(file), delimiters_(delimiters), buffer_(BufferSize) {
  for (char c : delimiters) kind_[static_cast<unsigned char>(c)] = Delimiter;
  crIsDelimiter_ = kind_['\r'] == Delimiter;
  KERF_CHECK(kind_['\n'] == Delimiter);  // see the constructor's comment
  for (unsigned char c : {static_cast<unsigned char>('\r'), CtrlZ, static_cast<unsigned char>(0)}) {
    kind_[c] = Special;
  }
}

bool PltTokenizer::Fill(std::size_t& keep, std::size_t count) {
  while (size_ - pos_ < count) {
    if (fileEnded_ || file_ == nullptr) return false;
    if (keep > 0) {
      std::memmove(buffer_.data(), buffer_.data() + keep, size_ - keep);
      bufferStart_ += keep;
      pos_ -= keep;
      size_ -= keep;
      keep = 0;
    }
    KERF_CHECK(size_ < buffer_.size());  // a token never fills the buffer
    const std::size_t got = std::fread(buffer_.data() + size_, 1, buffer_.size() - size_, file_);
    if (got == 0) {
      failed_ = std::ferror(file_) != 0;
      fileEnded_ = true;
      return false;
    }
    size_ += got;
  }
  return true;
}

bool PltTokenizer::CrEndsToken(std::size_t& keep) {
  // A CR followed by LF reads as the LF, a delimiter; a lone CR reads as itself.
  const bool pair = Fill(keep, 2) && buffer_[pos_ + 1] == '\n';
  return pair || crIsDelimiter_;
}

bool PltTokenizer::SkipDelimiters() {
  while (true) {
    std::size_t keep = pos_;
    if (pos_ == size_ && !Fill(keep, 1)) return false;
    const auto c = static_cast<unsigned char>(buffer_[pos_]);
    switch (kind_[c]) {
      case Plain:
        return true;
      case Delimiter:
        ++pos_;
        break;
      case Special:
        if (c != '\r') return false;  // Ctrl-Z or NUL: the end of the data
        if (!CrEndsToken(keep)) return true;
        pos_ += pos_ + 1 < size_ && buffer_[pos_ + 1] == '\n' ? 2 : 1;
        break;
    }
  }
}

bool PltTokenizer::NextSlowly(std::string_view& token) {
  token = {};
  if (ended_) return false;
  if (!SkipDelimiters()) {
    ended_ = true;
    return false;
  }
  std::size_t start = pos_;
  while (true) {
    const char* data = buffer_.data();
    std::size_t at = pos_;
    while (at < size_ && kind_[static_cast<unsigned char>(data[at])] == Plain) ++at;
    pos_ = at;
    if (pos_ - start > MaxTokenLength) {
      // Stopped where the token outgrew the limit, one byte past it.
      pos_ = start + MaxTokenLength + 1;
      tooLong_ = true;
      ended_ = true;
      return false;
    }
    if (pos_ == size_) {
      if (Fill(start, 1)) continue;
      break;  // the end of the file
    }
    const auto c = static_cast<unsigned char>(buffer_[pos_]);
    if (kind_[c] == Delimiter) {
      token = std::string_view(buffer_.data() + start, pos_ - start);
      ++pos_;
      return true;
    }
    if (c != '\r') break;  // Ctrl-Z or NUL: the end of the data
    if (CrEndsToken(start)) {
      token = std::string_view(buffer_.data() + start, pos_ - start);
      pos_ += pos_ + 1 < size_ && buffer_[pos_ + 1] == '\n' ? 2 : 1;
      return true;
    }
    ++pos_;  // a lone CR belongs to the token
  }
  ended_ = true;
  token = std::string_view(buffer_.data() + start, pos_ - start);
  return !token.empty();
}

bool PltTokenizer::EndsBefore(char previous) const {
  // An LF is a delimiter also as the end of a CR LF pair; a CR before a byte other than
  // LF stands for itself.
  if (previous == '\r') return crIsDelimiter_;
  return kind_[static_cast<unsigned char>(previous)] == Delimiter;
}

bool PltTokenizer::HasDelimiter(std::size_t from, std::size_t count) const {
  for (char c : delimiters_) {
    if (c != '\0' && std::memchr(buffer_.data() + from, c, count) != nullptr) return true;
  }
  return false;
}

std::size_t PltTokenizer::FindStart(std::string_view firsts, std::size_t from, std::size_t to,
                                    bool afterDelimiter) const {
  const char* data = buffer_.data();
  std::size_t best = to;
  for (char first : firsts) {
    std::size_t at = from;
    while (at < best) {
      const void* hit = std::memchr(data + at, first, best - at);
      if (hit == nullptr) break;
      at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
      const bool lone = at + 1 == size_ || data[at + 1] != '\n';
      const bool tokenByte = first == '\r' ? lone && !crIsDelimiter_
                                           : kind_[static_cast<unsigned char>(first)] == Plain;
      const bool start = at == from ? afterDelimiter : EndsBefore(data[at - 1]);
      if (tokenByte && start) {
        best = at;
        break;
      }
      ++at;
    }
  }
  return best;
}

PltTokenizer::Search PltTokenizer::FindTokenStartingWith(std::string_view firsts,
                                                         std::string_view& token) {
  // The bytes are taken in tiles of this size. While every whole tile holds a delimiter,
  // no run of bytes between two delimiters (a token) can reach MaxTokenLength, and the
  // token ends need not be found one by one.
  constexpr std::size_t Tile = PltTokenizer::MaxTokenLength / 4;
  KERF_CHECK(bufferStart_ == 0 && pos_ == 0);  // only from the start of the data
  token = {};
  bool afterDelimiter = true;  // the data's first byte begins a token
  while (!ended_) {
    std::size_t keep = pos_;
    Fill(keep, 2 * Tile);
    if (pos_ == size_) break;
    // A NUL or a Ctrl-Z ends the data wherever it lies.
    std::size_t limit = size_;
    for (const char end : {'\0', static_cast<char>(CtrlZ)}) {
      const void* hit = std::memchr(buffer_.data() + pos_, end, limit - pos_);
      if (hit != nullptr)
        limit = static_cast<std::size_t>(static_cast<const char*>(hit) - buffer_.data());
    }
    const bool dataEnds = limit < size_ || fileEnded_;
    // Whole tiles only, short of the last byte (a CR needs the byte after it), unless the
    // data ends here; a tail shorter than a tile cannot hold a too long token alone.
    const std::size_t scanEnd = dataEnds ? limit : pos_ + (limit - 1 - pos_) / Tile * Tile;
    for (std::size_t tile = pos_; tile + Tile <= scanEnd; tile += Tile) {
      if (!HasDelimiter(tile, Tile)) return Search::Unsure;
    }
    const std::size_t at = FindStart(firsts, pos_, scanEnd, afterDelimiter);
    if (at < scanEnd) {
      pos_ = at;
      return Next(token) ? Search::Found : Search::NotFound;
    }
    if (dataEnds) break;
    afterDelimiter = EndsBefore(buffer_[scanEnd - 1]);
    pos_ = scanEnd;
  }
  ended_ = true;
  return Search::NotFound;
}

}  // namespace kerf::import
