// A trace on a thread of its own, so that the editor stays responsive on a big scan: the
// caller starts it, reads how far it is, may cancel it, and takes the result once done.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "trace/tracer.h"

namespace kerf::trace {

class TraceJob {
 public:
  // Starts tracing `picture` (moved in, no copy of a big scan) over `box` at once.
  TraceJob(model::GreyPicture picture, const TraceOptions& options, model::FRect box,
           double flatness = DefaultFlatness);
  // Cancels a trace still running and waits for its thread.
  ~TraceJob();
  TraceJob(const TraceJob&) = delete;
  TraceJob& operator=(const TraceJob&) = delete;

  double Fraction() const { return progress_.fraction.load(); }
  bool Done() const { return progress_.done.load(); }
  // Asks the trace to stop at its next check; it then ends as Cancelled.
  void Cancel() { progress_.cancelled.store(true); }
  // Waits for the thread and hands over the result (once).
  TraceResult Take();

 private:
  struct Progress : TraceProgress {
    std::atomic<double> fraction{0.0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    void Report(double value) override { fraction.store(value); }
    bool Cancelled() const override { return cancelled.load(); }
  };

  Progress progress_;
  model::GreyPicture picture_;
  std::optional<TraceResult> result_;
  std::thread thread_;
};

}  // namespace kerf::trace
