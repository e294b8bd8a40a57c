// How a verb ends the process once everything it writes is complete and closed.
#pragma once

namespace kerf::cli {

// Flushes the standard streams and ends the process with `status` at once. A design of a
// million elements takes a tenth of the whole run to free piece by piece, only for the
// system to take all of the memory back when the process ends anyway; so verbs that hold
// a design call this as their last step instead of unwinding. Builds with the sanitizers
// return `status` and unwind as usual, so the leak check still sees every allocation.
int EndProcess(int status);

}  // namespace kerf::cli
