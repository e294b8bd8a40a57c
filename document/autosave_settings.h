// How often open documents with unsaved changes are copied to the user's folder, kept in
// "autosave.esf" of the user's Config folder (its bytes: autosave_record.h).
#pragma once

#include <cstdint>

namespace kerf::document {

struct AutosaveSettings {
  static constexpr std::int32_t DefaultSeconds = 120;
  // A stored interval is kept within these; 0 turns autosave off.
  static constexpr std::int32_t MinimumSeconds = 1;
  static constexpr std::int32_t MaximumSeconds = 24 * 60 * 60;

  std::int32_t seconds = DefaultSeconds;

  bool Enabled() const { return seconds > 0; }
};

}  // namespace kerf::document
