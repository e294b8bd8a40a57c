// Finds the page background among a PDF page's elements: many writers (presentation
// programs, office suites) paint the whole page white before drawing on it. A cutter
// would cut that rectangle round the page's edge, so it is left out.
#pragma once

#include "document/pattern.h"

namespace kerf::import {

// Removes, from index `first` on, every white axis-aligned rectangle whose size is the
// page's (`widthCm` x `heightCm`, within a millimetre). The size decides, not the place:
// the drawing may have been moved into the printable area. Returns how many went.
int RemovePageBackground(document::CPattern& pattern, int first, double widthCm, double heightCm);

}  // namespace kerf::import
