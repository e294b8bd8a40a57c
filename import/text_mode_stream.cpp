// The refill step of the text-mode stream and its line reader; see text_mode_stream.h.
#include "import/text_mode_stream.h"

#include <algorithm>

namespace kerf::import {

// Feeds the stream from its file and assembles lines from it. ReadLine takes one byte through Get,
// which translates CR and Ctrl-Z and triggers the refill, then lets AppendRun copy the
// untranslated bytes that follow in one go, and repeats until LF or End. AppendRun itself never
// refills, so a line that crosses the end of the buffer continues only through the Get in the next
// round.
bool TextModeStream::Refill() {
  if (ended_ || file_ == nullptr) return false;
  pos_ = 0;
  size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  consumed_ += size_;
  if (size_ == 0) {
    failed_ = std::ferror(file_) != 0;
    ended_ = true;
    return false;
  }
  return true;
}

void TextModeStream::AppendRun(std::string& out, std::size_t limit, const StopTable& stops) {
  if (out.size() >= limit) return;
  const std::size_t end = pos_ + std::min(size_ - pos_, limit - out.size());
  std::size_t stop = pos_;
  while (stop < end) {
    const unsigned char c = buffer_[stop];
    if (stops[c] || c == '\r' || c == CtrlZ) break;
    ++stop;
  }
  out.append(reinterpret_cast<const char*>(buffer_.data() + pos_), stop - pos_);
  pos_ = stop;
}

namespace {

constexpr TextModeStream::StopTable LineStops = [] {
  TextModeStream::StopTable stops{};
  stops['\n'] = true;
  return stops;
}();

}  // namespace

LineRead ReadLine(TextModeStream& stream, std::string& line, std::size_t limit) {
  line.clear();
  int c = stream.Get();
  // End is reported only when no byte comes before it, so a last line without an LF still comes
  // back as Line.
  if (c == TextModeStream::End) return LineRead::End;
  while (c != TextModeStream::End && c != '\n') {
    if (line.size() == limit) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
    stream.AppendRun(line, limit, LineStops);
    c = stream.Get();
  }
  return LineRead::Line;
}

}  // namespace kerf::import
