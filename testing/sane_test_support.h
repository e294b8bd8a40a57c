// Scanner tests run against SANE's own "test" backend, the virtual scanner every SANE
// installation carries: a private config folder names only that backend (so no real
// device is probed) and sets how it scans.
#pragma once

#include <dlfcn.h>
#include <sane/sane.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "testing/test_files.h"

namespace kerf::testing {

// Small pictures at 10 dpi keep a ten-sheet feeder batch quick.
inline constexpr std::string_view SmallGreyScans =
    "number_of_devices 2\nmode Gray\ndepth 8\nresolution 10.0\n"
    "test-picture \"Color pattern\"\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";

// Writes dll.conf (the test backend alone) and test.conf (`settings`) and points SANE
// there; takes effect at the next sane_init. SANE keeps the config folder it found first
// for the rest of the process, so when SANE_CONFIG_DIR names a folder of the build's test
// area already (as ctest sets it for the programs' tests) the files are rewritten there;
// otherwise into `folder` below the scratch area. A system folder is never written.
// The test backend keeps a read buffer now and then when a feeder batch ends; SANE unloads
// the backend at sane_exit, after which LeakSanitizer cannot name it. Kept loaded, it can
// be named, and scripts/lsan.supp passes over it.
inline void KeepSaneTestBackendLoaded() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(&sane_init), &info) || !info.dli_fname) return;
  const fs::path backend = fs::path(info.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
  ::dlopen(backend.c_str(), RTLD_NOW | RTLD_NODELETE);
}

inline void UseSaneTestBackend(std::string_view folder, std::string_view settings,
                               bool backendListed = true) {
  const char* configured = std::getenv("SANE_CONFIG_DIR");
  const std::string testArea = KERF_TEST_TMP;
  const bool ours = configured && std::string_view(configured).starts_with(testArea + "/");
  const fs::path dir = ours ? fs::path(configured) : ScratchFolder(folder);
  fs::create_directories(dir);
  WriteBytes(dir / "dll.conf", backendListed ? std::string_view("test\n") : std::string_view());
  WriteBytes(dir / "test.conf", settings);
  ::setenv("SANE_CONFIG_DIR", dir.c_str(), 1);
  KeepSaneTestBackendLoaded();
}

}  // namespace kerf::testing
