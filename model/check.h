// KERF_CHECK: an invariant that only a bug can break, checked in every build. A failed
// check prints where and what, then aborts, because carrying on would cut, save or show
// wrong data. Never for input from files or users: those get a message and go on.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kerf::detail {

[[noreturn]] inline void CheckFailed(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace kerf::detail

#define KERF_CHECK(condition)                                                      \
  do {                                                                             \
    if (!(condition)) ::kerf::detail::CheckFailed(__FILE__, __LINE__, #condition); \
  } while (false)
