// Scanner tests run against SANE's own "test" backend, the virtual scanner every SANE
// installation carries: a private config folder names only that backend (so no real
// device is probed) and sets how it scans.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "testing/test_files.h"

namespace kerf::testing {

// Small pictures at 10 dpi keep a ten-sheet feeder batch quick.
inline constexpr std::string_view SmallGreyScans =
    "number_of_devices 2\nmode Gray\ndepth 8\nresolution 10.0\n"
    "test-picture \"Color pattern\"\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";

// Writes dll.conf (the test backend alone) and test.conf (`settings`) into a scratch
// folder and points SANE there; takes effect at the next sane_init.
inline void UseSaneTestBackend(std::string_view folder, std::string_view settings,
                               bool backendListed = true) {
  const auto dir = ScratchFolder(folder);
  ScratchFile(folder, "dll.conf", backendListed ? "test\n" : "");
  ScratchFile(folder, "test.conf", settings);
  ::setenv("SANE_CONFIG_DIR", dir.c_str(), 1);
}

}  // namespace kerf::testing
