// The built-in papers; see doc_settings.h.
#include "document/doc_settings.h"

namespace kerf::document {

// Fills the four papers from a small table of names and sizes, leaving all other page fields at
// their PageBlock defaults.
std::array<PageBlock, DocSettings::PaperCount> DocSettings::BuiltInPapers() {
  struct Paper {
    const char* name;
    std::int32_t width;
    std::int32_t height;
  };
  // The order is part of the file format, since the stored index points into it: 1 is A4.
  constexpr Paper Papers[PaperCount] = {
      {"A3", 297, 420}, {"A4", 210, 297}, {"A3Roll", 420, 2000}, {"A4Roll", 297, 2000}};
  std::array<PageBlock, PaperCount> papers;
  for (std::size_t i = 0; i < PaperCount; ++i) {
    papers[i].SetPaperName(Papers[i].name);
    papers[i].width = Papers[i].width;
    papers[i].height = Papers[i].height;
  }
  return papers;
}

}  // namespace kerf::document
