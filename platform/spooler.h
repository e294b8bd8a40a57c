// Finding cutters among the print spooler's queues and handing a finished job file to one
// of them unchanged, as one raw document. Failures are reported through the notifier,
// never thrown; callers may ignore the results.
#pragma once

#include <string>
#include <vector>

#include "model/notifier.h"

namespace kerf::platform {

// The product word a queue's driver name (its make-and-model) must contain, in this case.
inline constexpr char CutterDriverWord[] = "VELTA";

// Appends every cutter in the spooler's order: its queue name, driver name and port (the
// queue's device URI). `names` is emptied first; the other two lists are only appended to.
// Returns false, after showing the spooler's error text, when the spooler could not be asked;
// a spooler without any queue is not a failure.
bool ListCutters(std::vector<std::string>& names, std::vector<std::string>& drivers,
                 std::vector<std::string>& ports, Notifier& notifier);

// Sends the file's bytes, unchanged, as the one raw document of a new job named
// `documentName` on queue `printerName`. True when the spooler accepted the whole file.
// The file is streamed, so its size is not limited by memory; it is not deleted here.
bool SendFileToPrinter(const std::string& printerName, const std::string& filePath,
                       const std::string& documentName, Notifier& notifier);

// Shows the spooler's own text for the last failed request of this thread.
void ShowLastError(Notifier& notifier);

}  // namespace kerf::platform
