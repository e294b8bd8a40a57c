// portfeed's device-list rules on hand-made queue lists: which ports count as local, which
// queues are offline, and which one printer each port contributes.
#include "portfeed/device_list.h"

#include <gtest/gtest.h>

namespace kerf::portfeed {
namespace {

// The last three rows reach Other by different ways: "cups-pdf" is a scheme in neither list, while
// "usb" and the empty string have no colon at all.
TEST(ClassifyPort, SchemeDecidesTheKindOfPort) {
  const std::pair<const char*, PortKind> cases[] = {
      {"usb://VELTA/Cutter?serial=1", PortKind::Local},
      {"parallel:/dev/lp0", PortKind::Local},
      {"serial:/dev/ttyS0?baud=9600", PortKind::Local},
      {"file:///tmp/out.plt", PortKind::Local},
      {"USB://upper/case", PortKind::Local},
      {"socket://10.0.0.5:9100", PortKind::Network},
      {"ipp://host/printers/q", PortKind::Network},
      {"ipps://host/printers/q", PortKind::Network},
      {"lpd://host/queue", PortKind::Network},
      {"http://host:631/q", PortKind::Network},
      {"https://host/q", PortKind::Network},
      {"smb://server/share", PortKind::Network},
      {"dnssd://Cutter._ipp._tcp.local/", PortKind::Network},
      {"cups-pdf:/", PortKind::Other},
      {"usb", PortKind::Other},
      {"", PortKind::Other},
  };
  for (const auto& [uri, kind] : cases) EXPECT_EQ(ClassifyPort(uri), kind) << uri;
}

// The rows fill QueueInfo by position: name, URI, stopped, accepting, remote. Ports whose only
// queue rejects jobs or is remote contribute nothing, and /dev/lp1 has a usable queue but loses
// its place because the name trims to empty.
TEST(BuildDeviceList, TakesTheFirstOnlineLocalQueueOfEachPort) {
  const std::vector<QueueInfo> queues = {
      {"Net", "socket://10.0.0.5:9100"},
      {"First", "usb://cutter/1"},
      {"Second", "USB://cutter/1"},  // same port, other spelling: shadowed by First
      {"Stopped", "usb://cutter/2", true},
      {"OnlineAfterStopped", "usb://cutter/2"},
      {"Rejecting", "serial:/dev/ttyS0", false, false},
      {"Remote", "parallel:/dev/lp0", false, true, true},
      {"  Padded  ", "  file:///tmp/x  "},
      {"   ", "parallel:/dev/lp1"},
      {"NoDevice", ""},
  };
  EXPECT_EQ(BuildDeviceList(queues),
            (std::vector<std::string>{"First", "OnlineAfterStopped", "Padded"}));
}

// Covers both ways to an empty result: no queues at all, and queues whose ports are all filtered
// out as network ones.
TEST(BuildDeviceList, NoLocalPortsGiveAnEmptyList) {
  EXPECT_TRUE(BuildDeviceList({}).empty());
  EXPECT_TRUE(BuildDeviceList({{"Net", "lpd://host/q"}, {"Ipp", "ipp://host/q"}}).empty());
}

// The "B1" row shows that punctuation is compared by byte value after lowering: both names start
// with "b", then '1' (49) comes before '_' (95).
TEST(SortForDisplay, AlphabeticalWithoutRegardToCase) {
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"VELTA_B", "cutter", "Alpha", "velta_a"}, {"Alpha", "cutter", "velta_a", "VELTA_B"}},
      {{"abc", "ABC", "Abc"}, {"ABC", "Abc", "abc"}},  // only the case differs: fixed order
      {{"b_", "B1", "a"}, {"a", "B1", "b_"}},
      {{}, {}},
  };
  // The binding copies each pair, since SortForDisplay sorts in place and the table is const.
  for (auto [names, sorted] : cases) {
    SortForDisplay(names);
    EXPECT_EQ(names, sorted);
  }
}

// Either flag alone is enough to make a queue offline; the first case is the only one with neither
// problem.
TEST(IsOffline, StoppedOrRefusingQueuesAreOffline) {
  EXPECT_FALSE(IsOffline({"Q", "usb://x", false, true}));
  EXPECT_TRUE(IsOffline({"Q", "usb://x", true, true}));
  EXPECT_TRUE(IsOffline({"Q", "usb://x", false, false}));
}

}  // namespace
}  // namespace kerf::portfeed
