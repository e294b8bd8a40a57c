// Drops an element that only repeats the cut of the element just before it. PDF writers
// often draw a shape's fill and its outline as two paths (a half-transparent fill always
// is); the knife should cut that outline once.
#pragma once

#include "document/pattern.h"

namespace kerf::import {

// How far two cuts may stray apart and still count as one, in cm (a micrometre).
inline constexpr float SameCutTolerance = 1e-4f;

// Removes every element from index `first` on whose cut equals that of the element
// before it: the same paths point for point, or the same but for the previous one's
// closing point (a fill closes its outline, the stroke of an open path does not).
// Returns how many were removed.
int RemoveRepeatedCuts(document::CPattern& pattern, int first);

}  // namespace kerf::import
