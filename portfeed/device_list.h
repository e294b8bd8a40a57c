// Which spooler queues portfeed offers: one printer per local port (USB, parallel, serial or
// file), skipping queues that are offline or belong to another machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kerf::portfeed {

enum class PortKind { Local, Network, Other };

// The kind of port a queue's device URI names, from its scheme.
PortKind ClassifyPort(std::string_view deviceUri);

// What the spooler says about one queue.
struct QueueInfo {
  std::string name;
  std::string deviceUri;
  bool stopped = false;   // printer-state "stopped" (paused or halted by an error)
  bool accepting = true;  // printer-is-accepting-jobs
  bool remote = false;    // a queue of another server, reached through this one
};

// A stopped queue or one that refuses jobs cannot take a send now.
bool IsOffline(const QueueInfo& queue);

// The device list, in the spooler's order of ports: for each local port, the first queue on
// it that is online and served here; names are trimmed and empty ones dropped.
std::vector<std::string> BuildDeviceList(const std::vector<QueueInfo>& queues);

// The order the drop-down shows: alphabetical without regard to case, as people read a list
// of names; names that differ only in case keep a fixed order (upper case first).
void SortForDisplay(std::vector<std::string>& names);

}  // namespace kerf::portfeed
