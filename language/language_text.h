// What a language value means once it is looked up: the length cut, "\t" turned into a
// tab, and status prompts that carry the tool tip after a "\n".
#pragma once

#include <string>
#include <string_view>

namespace kerf::language {

// Values are cut to this many bytes (never inside a UTF-8 character), as the platform's
// 260-byte buffer did.
inline constexpr std::size_t MaxValueBytes = 259;

// The value as shown: cut to MaxValueBytes, then each two-character "\t" made a tab.
std::string FinishValue(std::string_view raw);

struct PromptParts {
  std::string status;   // status-bar text: before the first "\n"
  std::string toolTip;  // tool tip and button text: after it
};

// A value without the two-character "\n" serves as both parts.
PromptParts SplitPrompt(std::string_view value);

}  // namespace kerf::language
