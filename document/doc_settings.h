// The four named papers of the "Doc setting" dialog and which one is chosen, kept in
// "docset.esf" below the program folder. Each paper is a document page block.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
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

  const PageBlock& SelectedPaper() const { return papers[static_cast<std::size_t>(selected)]; }

  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files). A file too short for the four papers gives false and the built-in papers
  // with "A4" chosen, with one warning; a chosen index outside 0 to 3 chooses "A4"
  // (warning) and keeps the stored papers.
  static constexpr std::size_t ReadLimit = RecordSize;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  std::vector<std::uint8_t> Serialize() const;
};

}  // namespace kerf::document
