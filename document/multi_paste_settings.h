// The last grid of the Multi Paste command, kept in "mpaste.esf" of the user's Config
// folder (its bytes: multi_paste_record.h): how many copies across and up, and the gaps
// between them.
#pragma once

#include <cstdint>

namespace kerf::document {

struct CMultiPasteSettings {
  std::int32_t horzTimes = 1;
  std::int32_t vertTimes = 1;
  float horzInterval = 1.0f;  // cm
  float vertInterval = 1.0f;  // cm

  bool operator==(const CMultiPasteSettings&) const = default;
};

}  // namespace kerf::document
