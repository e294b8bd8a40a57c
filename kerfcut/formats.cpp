// `kerfcut formats`: the format table every program uses, one line per format: its name,
// its extensions and whether it is read and written.
#include <algorithm>
#include <iostream>
#include <string>

#include "formats/format_table.h"
#include "kerfcut/verbs.h"

namespace kerf::cli {

namespace {

// Lays the table out in two passes: RunFormats first finds the widest name and extension list,
// then prints each row padded to those widths. Both passes build the list through Extensions, so
// the measured and printed texts agree.
std::string Extensions(const document::FormatRow& row) {
  std::string text;
  for (const std::string& extension : row.extensions) {
    if (!text.empty()) text += ' ';
    text += '.' + extension;
  }
  return text;
}

// The max keeps resize from cutting off a text longer than the width.
std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

}  // namespace

int RunFormats(Args args, const Settings&) {
  if (!args.empty()) {
    std::cerr << "usage: kerfcut formats\n";
    return ExitUsage;
  }
  const document::FormatRegistry table = formats::FormatTable();
  // The lengths of the headings "format" and "extensions", so shorter rows still line up under
  // them.
  std::size_t nameWidth = 6, extensionWidth = 10;
  for (const document::FormatRow& row : table.Rows()) {
    nameWidth = std::max(nameWidth, row.name.size());
    extensionWidth = std::max(extensionWidth, Extensions(row).size());
  }
  std::cout << Padded("format", nameWidth) << "  " << Padded("extensions", extensionWidth)
            << "  read  write\n";
  for (const document::FormatRow& row : table.Rows()) {
    // Width 4 matches the heading "read".
    std::cout << Padded(row.name, nameWidth) << "  " << Padded(Extensions(row), extensionWidth)
              << "  " << Padded(row.reader ? "yes" : "no", 4) << "  " << (row.writer ? "yes" : "no")
              << '\n';
  }
  return ExitOk;
}

}  // namespace kerf::cli
