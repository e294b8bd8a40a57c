// Language files are UTF-8; older ones were written in the Chinese legacy code page.
// This turns either into UTF-8 so the rest of the language system sees one encoding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kerf::language {

bool IsValidUtf8(std::string_view text);

// The file's text as UTF-8: a leading byte-order mark is dropped; text that is not valid
// UTF-8 is read as GB2312 (through its superset GB18030), and any byte that is not valid
// there either becomes U+FFFD, so nothing undecodable reaches a caption.
std::string DecodeLanguageText(std::span<const std::uint8_t> bytes);

// The longest prefix of at most `maxBytes` bytes that does not split a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

}  // namespace kerf::language
