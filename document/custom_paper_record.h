// The byte layout of "custpaper.esf": 96 bytes, little-endian: int32 chosen (1: the custom
// roll is the current paper, 0: the named paper docset.esf chooses), then the roll as a
// page record (name "Custom", size unlocked).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "document/custom_paper.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct CustomPaperRecord {
  static constexpr std::size_t Size = 4 + PageBlock::Size;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const CustomPaper& custom);
  // nullopt for a damaged record: not Size bytes, or a size below 1 mm.
  static std::optional<CustomPaper> Deserialize(std::span<const std::uint8_t> bytes);
  // The reading rule for the file `path`: a damaged record is said once and gives false,
  // the default roll, not chosen.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path, CustomPaper& custom,
                   Notifier& notifier);
};

}  // namespace kerf::document
