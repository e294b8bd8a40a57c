// SANE backends built with threads run their reader in a thread of ours and stop it with
// pthread_cancel after switching it to asynchronous cancellation. A thread cancelled
// asynchronously may die inside malloc or free holding the allocator's lock; the program
// then hangs for good, mid-scan, with the user's unsaved work. This program therefore
// keeps every thread on deferred cancellation: a backend's reader still stops, at its next
// read, write or sleep, where no lock is held.
#pragma once

namespace kerf::platform {

// True when the cancellation type every library of the process sets is the guarded one
// (the executable exports it; the scanner library arranges that for whoever links it).
bool AsynchronousCancellationRefused();

}  // namespace kerf::platform
