// The weeding check's settings, kept in "weeding.esf" of the user's Config folder (its
// bytes: weeding_record.h): the smallest width a part of the cut design may have, and
// whether Plot asks before it sends a design with narrower parts (off unless the user
// turns it on).
#pragma once

#include <cstdint>

namespace kerf::document {

struct CWeedingSettings {
  // The widths the setting takes, in cm: above 0 and at most a metre.
  static constexpr double MaxMinWidth = 100.0;

  float minWidth = 0.1f;  // cm
  std::int32_t askBeforePlot = 0;

  static bool ValidWidth(double cm) { return cm > 0 && cm <= MaxMinWidth; }

  bool operator==(const CWeedingSettings&) const = default;
};

}  // namespace kerf::document
