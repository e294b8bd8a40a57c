// Feeds arbitrary bytes through the language-file decoding, the INI reader and the value
// conventions, the path every language file takes on its way to a caption.
#include <cstddef>
#include <cstdint>
#include <span>

#include "language/ini_file.h"
#include "language/language_text.h"
#include "language/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = kerf::language::DecodeLanguageText(std::span(data, size));
  if (!kerf::language::IsValidUtf8(text)) __builtin_trap();
  const auto file = kerf::language::IniFile::Parse(text);
  for (const char* section : {"Common", "String", "PlotDlg"}) {
    for (const char* key : {"Language", "1000", "1003"}) {
      if (const auto value = file.Value(section, key)) {
        const std::string finished = kerf::language::FinishValue(*value);
        if (finished.size() > kerf::language::MaxValueBytes) __builtin_trap();
        kerf::language::SplitPrompt(finished);
      }
    }
  }
  return 0;
}
