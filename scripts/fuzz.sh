#!/bin/bash
# A longer fuzz campaign: every libFuzzer target runs MINUTES minutes (default 10) from its
# corpus in the repository, one after the other, and the script reports for each the
# coverage reached, the corpus it grew and any finding (crash, leak, timeout, memory
# blow-up; the input is kept in build-fuzz/fuzz-findings/<target>/). Exit status 1 when
# anything was found. KERF_FUZZ_UPDATE_CORPUS=1 merges the inputs that reached new
# code edges into the repository's corpus (only inputs that reach an edge none reached).
#   scripts/fuzz.sh 30                 # half an hour per target
#   KERF_FUZZ_TARGETS="dxf_fuzz plt_fuzz" scripts/fuzz.sh 5
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
minutes=${1:-10}
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
build=${KERF_FUZZ_BUILD:-build-fuzz}
export CCACHE_NOHASHDIR=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DKERF_SANITIZE=ON -DKERF_FUZZ=ON -DKERF_BENCH=OFF -DKERF_GUI=OFF \
    -DKERF_WERROR=ON >/dev/null
fi

# The targets, as ctest's smoke runs name them, built first: ctest gives a test's command
# only once its program exists.
wanted=${KERF_FUZZ_TARGETS:-}
names=()
while read -r name; do
  if [[ -z $wanted || " $wanted " == *" $name "* ]]; then names+=("$name"); fi
done < <(cd "$build" && ctest -N -L fuzz | sed -nE 's/^ *Test +#[0-9]+: (.*)_smoke$/\1/p')
if [[ ${#names[@]} == 0 ]]; then
  echo "no fuzz target matches '${wanted}'" >&2
  exit 2
fi
cmake --build "$build" -j"$(nproc)" --target "${names[@]}"

# name, program and corpus of each.
selected=()
while read -r row; do
  read -r name _ _ <<<"$row"
  if [[ " ${names[*]} " == *" $name "* ]]; then selected+=("$row"); fi
done < <(cd "$build" && ctest --show-only=json-v1 -L fuzz | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    if "command" in test:
        print(test["name"].removesuffix("_smoke"), test["command"][0], test["command"][-1])')

found=0
printf '%-24s %8s %8s %14s %9s  %s\n' target cov ft corpus execs findings
for row in "${selected[@]}"; do
  read -r name program corpus <<<"$row"
  work=$build/fuzz-campaign/$name
  findings=$build/fuzz-findings/$name
  log=$build/fuzz-campaign/$name.log
  mkdir -p "$work" "$findings"
  status=0
  "$program" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$corpus" \
    >"$log" 2>&1 || status=$?
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corp=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$last")
  execs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log")
  count=$(find "$findings" -type f | wc -l)
  printf '%-24s %8s %8s %14s %9s  %s\n' "$name" "${cov:-?}" "${ft:-?}" "${corp:-?}" \
    "${execs:-?}" "$count"
  if [[ $status != 0 || $count != 0 ]]; then
    found=1
    echo "  finding in $name (exit $status): see $log and $findings/" >&2
  fi
  if [[ ${KERF_FUZZ_UPDATE_CORPUS:-0} == 1 ]]; then
    "$program" -merge=1 -use_counters=0 -rss_limit_mb=2048 -timeout=10 "$corpus" "$work" \
      >>"$log" 2>&1
  fi
done
exit $found
