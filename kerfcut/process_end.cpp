// Ending the process without freeing what the verb built.
#include "kerfcut/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace kerf::cli {

int EndProcess(int status) {
#ifdef KERF_TEARDOWN_AT_EXIT
  return status;
#else
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // No destructor, static or atexit handler has anything left to write: files are closed
  // by the verbs before they get here.
  std::_Exit(status);
#endif
}

}  // namespace kerf::cli
