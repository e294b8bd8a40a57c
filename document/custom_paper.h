// A roll of the user's own size beside the four named papers of "docset.esf", whose layout
// is fixed by the files users have: "custpaper.esf", a record of our own, 96 bytes,
// little-endian: int32 chosen (1: the custom roll is the current paper, 0: the named paper
// docset.esf chooses), then the roll as a page record (name "Custom", size unlocked).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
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
  static std::string FilePath();  // user folder + "/Config/custpaper.esf"

  // Missing: false, the default roll, not chosen. A damaged record (short, or a size below
  // 1 mm) is said once and gives the same.
  bool Load(Notifier& notifier) { return LoadFrom(FilePath(), notifier); }
  bool LoadFrom(const std::string& path, Notifier& notifier);
  // False, old file kept, when the file cannot be written.
  bool Save() const;

  std::vector<std::uint8_t> Serialize() const;
  static std::optional<CustomPaper> Deserialize(std::span<const std::uint8_t> bytes);
};

// The paper new documents and drawings without a page of their own get: the custom roll
// when it is chosen, else the named paper of the document settings; nullopt when neither
// record can be read.
std::optional<PageBlock> CurrentPaper(Notifier& notifier);

}  // namespace kerf::document
