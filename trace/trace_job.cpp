// A trace on its own thread; see trace_job.h.
#include "trace/trace_job.h"

#include <new>
#include <utility>

namespace kerf::trace {

namespace {

TraceResult Ended(TraceStatus status) {
  TraceResult result;
  result.status = status;
  return result;
}

}  // namespace

TraceJob::TraceJob(model::GreyPicture picture, const TraceOptions& options, model::FRect box,
                   double flatness)
    : picture_(std::move(picture)) {
  thread_ = std::thread([this, options, box, flatness] {
    try {
      result_ = Trace(picture_, options, box, flatness, &progress_);
    } catch (const std::bad_alloc&) {
      result_ = Ended(TraceStatus::OutOfMemory);
    }
    // The levels are no longer needed: a big scan's memory goes back at once.
    picture_ = {};
    progress_.done.store(true);
  });
}

TraceJob::~TraceJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

TraceResult TraceJob::Take() {
  if (thread_.joinable()) thread_.join();
  TraceResult out = result_ ? std::move(*result_) : Ended(TraceStatus::Cancelled);
  result_.reset();
  return out;
}

}  // namespace kerf::trace
