// INI reading for language files; see ini_file.h.
#include "language/ini_file.h"

#include <algorithm>

#include "language/text_encoding.h"
#include "model/record_io.h"

namespace kerf::language {

namespace {

// Language files are a few tens of kilobytes; a file far beyond that is not one.
constexpr std::size_t MaxFileSize = 4 << 20;

// Returns a view into the caller's text, not a copy, so it must not outlive that text. Dropping
// '\r' here is what makes CR LF files work.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Changes A to Z only, so the bytes of other UTF-8 characters pass through untouched.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile file;
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline takes all the remaining text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A heading without ']' is skipped, so the keys after it still go to the section before.
      if (close == std::string_view::npos) continue;
      // A repeated heading starts a second section that is not merged with the first; Value stops
      // at the first, so keys found only in the second stay unseen.
      file.sections_.push_back({Lower(Trim(line.substr(1, close - 1))), {}});
      inSection = true;
      continue;
    }
    // The first '=' splits the line, so "a = b = c" gives key "a" and value "b = c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !inSection) continue;
    file.sections_.back().entries.push_back(
        {Lower(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))});
  }
  return file;
}

std::optional<IniFile> IniFile::Load(const std::string& path) {
  const auto bytes = model::ReadRecordFile(path, MaxFileSize);
  if (!bytes) return std::nullopt;
  return Parse(DecodeLanguageText(*bytes));
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  const std::string sectionName = Lower(Trim(section));
  const std::string keyName = Lower(Trim(key));
  const auto found = std::find_if(sections_.begin(), sections_.end(),
                                  [&](const Section& s) { return s.name == sectionName; });
  if (found == sections_.end()) return std::nullopt;
  for (const Entry& entry : found->entries) {
    if (entry.key == keyName) return entry.value;
  }
  return std::nullopt;
}

}  // namespace kerf::language
