// Device-list rules of portfeed. The spooler has no separate list of ports, so the ports
// are the device URIs of its queues, in the order they first appear.
#include "portfeed/device_list.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kerf::portfeed {
namespace {

// The cast matters because std::tolower is undefined for negative values other than EOF, and plain
// char may be signed, so a UTF-8 byte in a queue name could arrive negative.
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The four-iterator form of std::equal also compares lengths, so "usb" does not match "usbx" and
// neither range is read past its end.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Trims before classifying, as BuildDeviceList does; with a leading blank the scheme would read "
// usb" and match nothing.
bool IsUsable(const QueueInfo& queue) {
  return ClassifyPort(Trimmed(queue.deviceUri)) == PortKind::Local && !queue.remote &&
         !IsOffline(queue);
}

}  // namespace

PortKind ClassifyPort(std::string_view deviceUri) {
  static constexpr std::array<std::string_view, 4> Local = {"usb", "parallel", "serial", "file"};
  static constexpr std::array<std::string_view, 8> Network = {"ipp",  "ipps",  "socket", "lpd",
                                                              "http", "https", "smb",    "dnssd"};
  const std::size_t colon = deviceUri.find(':');
  // Without a colon there is no scheme, so a bare "usb" is Other even though the word is in the
  // local list.
  if (colon == std::string_view::npos) return PortKind::Other;
  const std::string_view scheme = deviceUri.substr(0, colon);
  const auto matches = [&](std::string_view known) { return EqualsIgnoringCase(scheme, known); };
  if (std::any_of(Local.begin(), Local.end(), matches)) return PortKind::Local;
  if (std::any_of(Network.begin(), Network.end(), matches)) return PortKind::Network;
  return PortKind::Other;
}

bool IsOffline(const QueueInfo& queue) {
  return queue.stopped || !queue.accepting;
}

std::vector<std::string> BuildDeviceList(const std::vector<QueueInfo>& queues) {
  std::vector<std::string> ports;
  for (const QueueInfo& queue : queues) {
    const std::string port = Trimmed(queue.deviceUri);
    // Only the port is judged here, not the queue's state: a port first seen on a stopped queue
    // must still be recorded, so that a later queue on it can stand for it.
    if (port.empty() || ClassifyPort(port) != PortKind::Local) continue;
    const bool known = std::any_of(ports.begin(), ports.end(), [&](const std::string& p) {
      return EqualsIgnoringCase(p, port);
    });
    if (!known) ports.push_back(port);
  }
  std::vector<std::string> devices;
  for (const std::string& port : ports) {
    const auto onPort = std::find_if(queues.begin(), queues.end(), [&](const QueueInfo& queue) {
      return EqualsIgnoringCase(Trimmed(queue.deviceUri), port) && IsUsable(queue);
    });
    if (onPort == queues.end()) continue;
    std::string name = Trimmed(onPort->name);
    // A blank name drops the whole port; no other queue on it is tried.
    if (!name.empty()) devices.push_back(std::move(name));
  }
  return devices;
}

void SortForDisplay(std::vector<std::string>& names) {
  const auto lessIgnoringCase = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      // Comparing as unsigned puts bytes above 127 after ASCII whether or not char is signed.
      return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
    });
  };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    // std::sort is not stable, so names equal but for case need this byte-wise tie-break to get a
    // fixed order: "ABC", "Abc", "abc".
    if (!EqualsIgnoringCase(a, b)) return lessIgnoringCase(a, b);
    return a < b;
  });
}

}  // namespace kerf::portfeed
