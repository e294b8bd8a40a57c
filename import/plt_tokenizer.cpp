// The HPGL token scanner; see plt_tokenizer.h.
#include "import/plt_tokenizer.h"

namespace kerf::import {

PltTokenizer::PltTokenizer(TextModeStream& stream, std::string_view delimiters) : stream_(stream) {
  for (char c : delimiters) delimiter_[static_cast<unsigned char>(c)] = true;
  delimiter_[0] = true;
}

bool PltTokenizer::Next(std::string& token) {
  token.clear();
  if (ended_) return false;
  int c = stream_.Get();
  while (c != TextModeStream::End && c != 0 && delimiter_[static_cast<unsigned>(c)]) {
    c = stream_.Get();
  }
  while (c != TextModeStream::End && c != 0 && !delimiter_[static_cast<unsigned>(c)]) {
    if (token.size() == MaxTokenLength) {
      tooLong_ = true;
      ended_ = true;
      token.clear();
      return false;
    }
    token.push_back(static_cast<char>(c));
    stream_.AppendRun(token, MaxTokenLength, delimiter_);
    c = stream_.Get();
  }
  if (c == TextModeStream::End || c == 0) ended_ = true;
  return !token.empty();
}

}  // namespace kerf::import
