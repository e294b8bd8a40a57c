// portfeed's own few calls into the print spooler (CUPS): the queues, the default printer and
// one raw send. Kept apart from the dialog so that they can be tested without a window.
#pragma once

#include <string>
#include <vector>

#include "portfeed/device_list.h"

namespace kerf::portfeed {

// The name every job of portfeed carries in the spooler's queue.
inline constexpr char JobDocumentName[] = "portfeed cutter job";

// Every queue of the spooler, in its order; empty when it cannot be asked.
std::vector<QueueInfo> FetchQueues();

// The user's default printer (their own choice before the server's), or empty when there is
// none.
std::string DefaultPrinter();

// Sends the file's bytes unchanged as one raw document of a new job on `device`. True when
// the spooler accepted as many bytes as the file held when it was opened. An empty file is
// offered too; the spooler may refuse it, and then the job is cancelled.
bool SendFile(const std::string& device, const std::string& path);

}  // namespace kerf::portfeed
