// How often open documents with unsaved changes are copied to the user's folder, kept in
// "autosave.esf" below the user's Config folder: one int32, the interval in seconds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::document {

struct AutosaveSettings {
  static constexpr std::size_t RecordSize = 4;
  static constexpr std::int32_t DefaultSeconds = 120;
  // A stored interval is kept within these; 0 turns autosave off.
  static constexpr std::int32_t MinimumSeconds = 1;
  static constexpr std::int32_t MaximumSeconds = 24 * 60 * 60;

  std::int32_t seconds = DefaultSeconds;

  bool Enabled() const { return seconds > 0; }

  // Reads the first ReadLimit bytes of the record's file `path` (the settings store reads
  // the files): a short file is damaged, false, default kept, one warning. A negative
  // interval reads as off, one past the limits as the nearest limit.
  static constexpr std::size_t ReadLimit = RecordSize;
  bool Read(std::span<const std::uint8_t> bytes, std::string_view path, Notifier& notifier);

  std::vector<std::uint8_t> Serialize() const;
  bool Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace kerf::document
