// The scale factor of the Scale command's dialog, remembered in "inscale.esf" of the
// user's Config folder (its bytes: import_scale_record.h), and the range the dialog
// accepts.
#pragma once

namespace kerf::import {

inline constexpr float MinimumScale = 0.0001f;
inline constexpr float MaximumScale = 10000.0f;
inline constexpr const char* InvalidScaleMessage = "Invalidate scale";

// True for factors in [0.0001, 10000]; false for anything else, NaN included.
bool IsValidScale(double factor);

struct ImportScale {
  float factor = 1.0f;
};

}  // namespace kerf::import
