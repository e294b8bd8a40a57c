// Language value conventions; see language_text.h.
#include "language/language_text.h"

#include "language/text_encoding.h"

namespace kerf::language {

// Prepares raw language values for display: FinishValue cuts to the byte limit before it makes
// tabs, while SplitPrompt only divides at the first mark, so text needing both is split first and
// each part finished on its own.
std::string FinishValue(std::string_view raw) {
  const std::string_view cut = Utf8Prefix(raw, MaxValueBytes);
  std::string out;
  out.reserve(cut.size());
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i] == '\\' && i + 1 < cut.size() && cut[i + 1] == 't') {
      out += '\t';
      ++i;
    } else {
      out += cut[i];
    }
  }
  return out;
}

PromptParts SplitPrompt(std::string_view value) {
  const std::size_t separator = value.find("\\n");
  if (separator == std::string_view::npos) return {std::string(value), std::string(value)};
  return {std::string(value.substr(0, separator)), std::string(value.substr(separator + 2))};
}

}  // namespace kerf::language
