// Inside-out cutting order: a path comes before every path whose box contains its box
// (a letter's counters before the letter, the letters before the weed box), so nothing
// is cut free and shifts before its inner cuts are done; within that, each next path is
// the one that starts nearest to where the knife is.
#pragma once

#include "output/cut_paths.h"

namespace kerf::output {

void OrderInsideOut(PathList& paths);

// Pen-up travel (cm) from each path's end to the next path's start.
double PenUpTravel(const PathList& paths);

}  // namespace kerf::output
