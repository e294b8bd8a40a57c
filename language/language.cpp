// Language lookup, list and switch; see language.h.
#include "language/language.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "document/attribute.h"
#include "language/ini_file.h"
#include "language/language_text.h"
#include "language/text_encoding.h"
#include "model/program_folder.h"

namespace kerf::language {

namespace fs = std::filesystem;

// Finds interface texts in INI files under one folder and switches which file is current. A lookup
// goes from the attribute's file name to a LanguageFile, then through Exists, IniFile::Load and
// Value to the length cut and FinishValue. A LanguageFile holds just its name, so each lookup
// costs a read and a parse. Switching works by display name, which means opening every listed file
// to learn its name.
std::string LanguageFolder() {
  return DataPath("/Language");
}

LanguageFile::LanguageFile(std::string fileName) : fileName_(std::move(fileName)) {}

LanguageFile LanguageFile::Current(const document::CAttribute& attribute) {
  return LanguageFile(attribute.LanguageFileName());
}

std::string LanguageFile::Path() const {
  return LanguageFolder() + "/" + fileName_;
}

bool LanguageFile::Exists() const {
  std::error_code error;
  // With the error code, a file system failure counts as a missing file instead of throwing.
  return !fileName_.empty() && fs::is_regular_file(Path(), error);
}

std::optional<std::string> LanguageFile::RawValue(std::string_view section, int key) const {
  if (!Exists()) return std::nullopt;
  const auto file = IniFile::Load(Path());
  if (!file) return std::nullopt;
  auto value = file->Value(section, std::to_string(key));
  if (!value) return std::nullopt;
  // The cut comes before FinishValue, so a stored "\t" still counts as two bytes towards the
  // limit.
  return std::string(Utf8Prefix(*value, MaxValueBytes));
}

std::string LanguageFile::Text(std::string_view section, int key) const {
  const auto value = RawValue(section, key);
  // A missing key and an empty value look the same here; RawValue tells them apart.
  return value ? FinishValue(*value) : std::string();
}

std::string LanguageFile::DisplayName() const {
  if (!Exists()) return {};
  const auto file = IniFile::Load(Path());
  if (!file) return {};
  return FinishValue(file->Value("Common", "Language").value_or(""));
}

std::string LookUpText(const document::CAttribute& attribute, std::string_view section, int key) {
  return LanguageFile::Current(attribute).Text(section, key);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::vector<LanguageEntry> ListLanguages() {
  std::vector<std::string> names;
  std::error_code error;
  // A missing folder sets the error and the loop never runs; an error part way ends the listing
  // but keeps the names found so far.
  for (fs::directory_iterator it(LanguageFolder(), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const bool iniFile =
        name.size() > 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".ini");
    std::error_code typeError;
    if (!iniFile || !it->is_regular_file(typeError)) continue;
    // The limit leaves room for a terminator: a name of LanguageFileSize - 1 bytes is kept, one
    // byte more is left out.
    if (name.size() >= document::CAttribute::LanguageFileSize) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<LanguageEntry> entries;
  for (std::string& name : names) {
    // Takes its own copy of the name, so moving the name into the entry below does not disturb
    // DisplayName.
    LanguageFile file(name);
    entries.push_back({std::move(name), file.DisplayName()});
  }
  return entries;
}

bool IsCurrentLanguage(const document::CAttribute& attribute, std::string_view itemText) {
  return EqualsIgnoringCase(itemText, LanguageFile::Current(attribute).DisplayName());
}

bool ChooseLanguage(document::CAttribute& attribute, std::string_view displayName) {
  for (const LanguageEntry& entry : ListLanguages()) {
    if (!EqualsIgnoringCase(entry.displayName, displayName)) continue;
    // The first match decides: if SetLanguageFile returns false, no later file with the same
    // display name is tried.
    return attribute.SetLanguageFile(entry.fileName);
  }
  return false;
}

}  // namespace kerf::language
