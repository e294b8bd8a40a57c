// The byte layout of "text.esf", exact as users' files have it, little-endian: uint32
// colour, the font record, int32 ratio, float height and width (cm), int32 angle, int32
// layer, uint32 text length, then the text's bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "lettering/text_settings.h"

namespace kerf {
class Notifier;
}

namespace kerf::lettering {

struct TextSettingsRecord {
  static constexpr std::size_t HeaderSize = 88;  // everything before the text bytes
  // Bytes of the file the store reads at most: far beyond any text typed into the dialog,
  // it bounds what a damaged length can cost.
  static constexpr std::size_t ReadLimit = 1 << 20;

  static std::vector<std::uint8_t> Serialize(const TextSettings& settings);
  // False, nothing changed, when the bytes end before the declared text does. Bytes after
  // the text are ignored.
  static bool Deserialize(std::span<const std::uint8_t> bytes, TextSettings& settings);
  // The reading rule for the file `path`: bytes shorter than the header or than the text
  // length they declare are damaged: nothing changed, false, one warning.
  static bool Read(std::span<const std::uint8_t> bytes, std::string_view path,
                   TextSettings& settings, Notifier& notifier);
};

}  // namespace kerf::lettering
