// Finding cutters among the print spooler's queues and handing a finished job file to one
// of them unchanged, as one raw document. Failures are reported through the notifier,
// never thrown; callers may ignore the results.
#pragma once

#include <optional>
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

// The same, and the spooler's id of the job it made (0, with the reason shown, on failure):
// what the job's progress window follows. On any failure no job is left in the queue.
int SendFileAsJob(const std::string& printerName, const std::string& filePath,
                  const std::string& documentName, Notifier& notifier);

// Where a sent job stands, as the job-progress window shows it.
enum class JobState { Pending, Held, Processing, Stopped, Cancelled, Aborted, Completed };

struct JobStatus {
  JobState state = JobState::Pending;
  // The spooler's reason in its own words: the queue's message when the queue is stopped
  // ("cutter switched off"), else the job's state message or reasons; may be empty.
  std::string reason;
  bool Finished() const {
    return state == JobState::Cancelled || state == JobState::Aborted ||
           state == JobState::Completed;
  }
};

// The job's state; a pending or held job on a stopped queue counts as stopped, with the
// queue's reason. Nullopt, with the spooler's text shown, when it could not be asked.
std::optional<JobStatus> QueryJob(const std::string& printerName, int jobId, Notifier& notifier);

// Asks the spooler to cancel the job; false, with its text shown, when it refused.
bool CancelPrintJob(const std::string& printerName, int jobId, Notifier& notifier);

// Shows the spooler's own text for the last failed request of this thread.
void ShowLastError(Notifier& notifier);

}  // namespace kerf::platform
