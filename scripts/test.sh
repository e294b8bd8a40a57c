#!/bin/bash
# Installs what is missing, builds everything and runs every test twice: once in a
# normal build and once under AddressSanitizer + UndefinedBehaviorSanitizer (clang),
# which also builds the libFuzzer targets and gives each a short smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [[ $(id -u) == 0 ]]; then bash scripts/install-deps.sh; fi
jobs=$(nproc)
export CCACHE_NOHASHDIR=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DKERF_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" -LE fuzz)

if [[ ${KERF_SKIP_SANITIZERS:-0} != 1 ]]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cmake -S . -B build-san -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DKERF_SANITIZE=ON -DKERF_FUZZ=ON -DKERF_BENCH=OFF -DKERF_WERROR=ON >/dev/null
  cmake --build build-san -j"$jobs"
  (cd build-san && ctest --output-on-failure -j"$jobs")
fi
