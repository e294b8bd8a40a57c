// The Scale dialog's accepted range; see import_scale.h.
#include "import/import_scale.h"

namespace kerf::import {

bool IsValidScale(double factor) {
  // Written so that NaN, which compares false with everything, is refused.
  return factor >= MinimumScale && factor <= MaximumScale;
}

}  // namespace kerf::import
