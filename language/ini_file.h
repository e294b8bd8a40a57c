// A reader for the INI files that hold the user-interface texts: sections in square
// brackets, "key = value" lines, names compared without regard to ASCII case, blanks
// around names and values trimmed, ';' and '#' comment lines skipped, CR LF or LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerf::language {

class IniFile {
 public:
  // Parses UTF-8 text; lines that are neither a section, a key line nor a comment are
  // ignored. Keys before the first section belong to no section and are never found.
  static IniFile Parse(std::string_view text);
  // nullopt when the file cannot be read; the text is decoded by DecodeLanguageText.
  static std::optional<IniFile> Load(const std::string& path);

  // The first value of the key in the first section of that name, like the platform's
  // profile reader; nullopt when the section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

 private:
  struct Entry {
    std::string key;  // lower-cased
    std::string value;
  };
  struct Section {
    std::string name;  // lower-cased
    std::vector<Entry> entries;
  };
  std::vector<Section> sections_;
};

}  // namespace kerf::language
