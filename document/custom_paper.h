// A roll of the user's own size beside the four named papers of "docset.esf", whose layout
// is fixed by the files users have: "custpaper.esf", a record of our own, 96 bytes,
// little-endian: int32 chosen (1: the custom roll is the current paper, 0: the named paper
// docset.esf chooses), then the roll as a page record (name "Custom", size unlocked).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "document/page_block.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct CustomPaper {
  static constexpr std::size_t RecordSize = 4 + PageBlock::Size;

  bool chosen = false;
  PageBlock page = DefaultRoll();

  // A 600 mm roll, 5000 mm long, portrait, the named papers' margins, size unlocked.
  static PageBlock DefaultRoll();
  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files). A damaged record (short, or a size below 1 mm) is said once and gives
  // false, the default roll, not chosen.
  static constexpr std::size_t ReadLimit = RecordSize;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  std::vector<std::uint8_t> Serialize() const;
  static std::optional<CustomPaper> Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace kerf::document
