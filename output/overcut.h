// Overcut: every closed path is cut on past its start by a chosen length, so that the
// first and the last cut meet even when the blade is worn.
#pragma once

#include "output/cut_paths.h"

namespace kerf::output {

// Appends to each closed path its own first `length` cm (0 leaves it as it is); open
// paths are left alone.
void AddOvercut(PathList& paths, float length);

}  // namespace kerf::output
