// The four named papers of the "Doc setting" dialog and which one is chosen, kept in
// "docset.esf" of the user's Config folder (its bytes: doc_settings_record.h). Each paper
// is a document page block.
#pragma once

#include <array>
#include <cstdint>

#include "document/page_block.h"

namespace kerf::document {

struct DocSettings {
  static constexpr std::size_t PaperCount = 4;

  std::int32_t selected = 1;
  std::array<PageBlock, PaperCount> papers = BuiltInPapers();

  // "A3", "A4", "A3Roll", "A4Roll", all with locked sizes, portrait, margins 12/10/12/17.
  static std::array<PageBlock, PaperCount> BuiltInPapers();

  const PageBlock& SelectedPaper() const { return papers[static_cast<std::size_t>(selected)]; }
};

}  // namespace kerf::document
