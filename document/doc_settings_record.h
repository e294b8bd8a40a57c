// The byte layout of "docset.esf", exact as users' files have it: int32 chosen index
// (little-endian), the four papers as page blocks, and a fifth reserved page block (zeros,
// ignored on reading).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "document/doc_settings.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct DocSettingsRecord {
  static constexpr std::size_t Size = 4 + 5 * PageBlock::Size;
  // What reading needs: the reserved fifth record may be missing.
  static constexpr std::size_t UsedSize = 4 + DocSettings::PaperCount * PageBlock::Size;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const DocSettings& settings);
  // The reading rule for the file `path`: bytes too short for the four papers give false
  // and the built-in papers with "A4" chosen, with one warning; a chosen index outside 0
  // to 3 chooses "A4" (warning) and keeps the stored papers.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path,
                   DocSettings& settings, Notifier& notifier);
};

}  // namespace kerf::document
