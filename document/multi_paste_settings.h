// The last grid of the Multi Paste command, kept in "mpaste.esf" below the program folder:
// how many copies across and up, and the gaps between them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct CMultiPasteSettings {
  static constexpr std::size_t RecordSize = 16;

  std::int32_t horzTimes = 1;
  std::int32_t vertTimes = 1;
  float horzInterval = 1.0f;  // cm
  float vertInterval = 1.0f;  // cm

  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files). A short file gives the fields it holds whole, keeps the others and says
  // so once; true either way.
  static constexpr std::size_t ReadLimit = RecordSize;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  std::vector<std::uint8_t> Serialize() const;
  // False when the bytes do not hold the whole record (the fields present are applied).
  bool Deserialize(std::span<const std::uint8_t> bytes);

  bool operator==(const CMultiPasteSettings&) const = default;
};

}  // namespace kerf::document
