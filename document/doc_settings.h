// The four named papers of the "Doc setting" dialog and which one is chosen, kept in
// "docset.esf" below the program folder. Each paper is a document page block.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/page_block.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct DocSettings {
  static constexpr std::size_t PaperCount = 4;
  // Index, four papers and a fifth reserved paper record (zeros, ignored on reading).
  static constexpr std::size_t RecordSize = 4 + 5 * PageBlock::Size;
  // What reading needs: the reserved fifth record may be missing.
  static constexpr std::size_t UsedSize = 4 + PaperCount * PageBlock::Size;

  std::int32_t selected = 1;
  std::array<PageBlock, PaperCount> papers = BuiltInPapers();

  // "A3", "A4", "A3Roll", "A4Roll", all with locked sizes, portrait, margins 12/10/12/17.
  static std::array<PageBlock, PaperCount> BuiltInPapers();
  static std::string FilePath();  // user folder + "/Config/docset.esf"

  const PageBlock& SelectedPaper() const { return papers[static_cast<std::size_t>(selected)]; }

  // Missing or unreadable: false, and the built-in papers with "A4" chosen. A file too
  // short for the four papers gives the same, with one warning; a chosen index outside
  // 0 to 3 chooses "A4" (warning) and keeps the stored papers.
  bool Load(Notifier& notifier) { return LoadFrom(FilePath(), notifier); }
  bool LoadFrom(const std::string& path, Notifier& notifier);
  // False, old file kept, when the file cannot be written (the page change still applies).
  bool Save() const { return SaveTo(FilePath()); }
  bool SaveTo(const std::string& path) const;

  std::vector<std::uint8_t> Serialize() const;
};

}  // namespace kerf::document
