// The language system: looking texts up by section and numeric key in the current
// language file, listing the installed languages and switching between them. The current
// file's name lives in the attribute defaults, which a switch saves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerf::document {
class CAttribute;
}

namespace kerf::language {

// The shipped "Language" folder (a portable KERFSTUDIO_HOME's own copy when it has one).
std::string LanguageFolder();

// Texts of one language file. Every lookup reads the file again, so a file edited or
// deleted while the program runs is seen at once.
class LanguageFile {
 public:
  explicit LanguageFile(std::string fileName);
  // The file named by the attribute defaults' current language.
  static LanguageFile Current(const document::CAttribute& attribute);

  const std::string& FileName() const { return fileName_; }
  std::string Path() const;
  bool Exists() const;

  // The finished value (see FinishValue); empty when the file, section or key is missing.
  std::string Text(std::string_view section, int key) const;
  // The raw value, cut but with "\t" and "\n" as stored; nullopt when missing.
  std::optional<std::string> RawValue(std::string_view section, int key) const;
  // "Common" / "Language": the name shown in the Language submenu.
  std::string DisplayName() const;

 private:
  std::string fileName_;
};

// The text for (section, key) in the attribute defaults' current language file.
std::string LookUpText(const document::CAttribute& attribute, std::string_view section, int key);

struct LanguageEntry {
  std::string fileName;     // name only, no folder
  std::string displayName;  // "Common" / "Language", empty when missing
};

// Every "*.ini" in the Language folder, sorted by file name so the order (and which of two
// files with one display name wins) does not depend on the file system. Files whose names
// the attribute defaults cannot hold (over 63 bytes) are left out. Empty without a folder.
std::vector<LanguageEntry> ListLanguages();

// Whether a Language item is checked: its text equals, ignoring ASCII case, the current
// file's display name.
bool IsCurrentLanguage(const document::CAttribute& attribute, std::string_view itemText);

// The first listed file whose display name equals `displayName` (ignoring ASCII case)
// becomes the current language of the attribute defaults (the caller stores them). False,
// nothing changed, when no file has that name.
bool ChooseLanguage(document::CAttribute& attribute, std::string_view displayName);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace kerf::language
