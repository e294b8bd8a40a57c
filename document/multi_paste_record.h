// The byte layout of "mpaste.esf", exact as users' files have it: 16 bytes, little-endian,
// int32 copies across, int32 copies up, float gap across (cm), float gap up (cm).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "document/multi_paste_settings.h"

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct MultiPasteRecord {
  static constexpr std::size_t Size = 16;
  static constexpr std::size_t ReadLimit = Size;  // bytes of the file the store reads at most

  static std::vector<std::uint8_t> Serialize(const CMultiPasteSettings& settings);
  // False when the bytes do not hold the whole record (the fields present are applied).
  static bool Deserialize(std::span<const std::uint8_t> bytes, CMultiPasteSettings& settings);
  // The reading rule for the file `path`: a short file gives the fields it holds whole,
  // keeps the others and says so once; true either way.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path,
                   CMultiPasteSettings& settings, Notifier& notifier);
};

}  // namespace kerf::document
