#!/bin/bash
# Runs kerfcut, the bare floors and the installed peers side by side over generated inputs
# and prints one table with the ratios to the floor. Every figure is the median of RUNS
# runs (default 5) of the whole process: wall time and CPU time (user + system) both, since
# on a shared machine the wall time carries other people's load. Needs python3; uses
# hyperfine for the wall figures of the imports when it is installed. Peers that are not installed
# (python3-ezdxf, hp2xx, inkscape) show as "-".
#
#   bench/compare.sh [BUILD_DIR]     (configured with -DKERF_BENCH=ON and built:
#                                     kerfcut number_floor import_bench view_bench plot_bench)
#   BEFORE=/path/to/older/kerfcut bench/compare.sh   adds that binary's CPU medians as a
#                                     "before" column.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${RUNS:-5}
work=${TMPDIR:-/tmp}/kerf_import_bench
kerfcut=$build/kerfcut/kerfcut
floor=$build/bench/number_floor
for tool in "$kerfcut" "$floor" "$build/bench/import_bench"; do
  [[ -x $tool ]] || { echo "missing $tool" >&2; exit 1; }
done

# ---- inputs ----
# import_bench writes the 10 MB and 100 MB DXF and HPGL mixes on its first run.
"$build/bench/import_bench" --benchmark_filter='BarePass' >/dev/null 2>&1
[[ -f $work/mix_100mb.vlw ]] || "$kerfcut" convert "$work/mix_100mb.dxf" "$work/mix_100mb.vlw" >/dev/null
# About 1 MB of the HPGL mix, cut after a whole line.
if [[ ! -f $work/mix_1mb.plt ]]; then
  head -c 1048576 "$work/mix_10mb.plt" | sed '$d' >"$work/mix_1mb.plt"
  printf 'PU0,0;\r\n' >>"$work/mix_1mb.plt"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# ---- measuring ----
# Prints "wall cpu peakMiB" medians over $runs runs of the command, timed to the
# microsecond from the children's resource usage.
measure() {
  python3 - "$runs" "$@" <<'PY'
import os, resource, statistics, subprocess, sys, time
runs, command = int(sys.argv[1]), sys.argv[2:]
wall, cpu, peak = [], [], []
for _ in range(runs):
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    wall.append(time.perf_counter() - start)
    cpu.append(usage.ru_utime + usage.ru_stime)
    peak.append(usage.ru_maxrss / 1024)
print("%.3f %.3f %.0f" % (statistics.median(wall), statistics.median(cpu), statistics.median(peak)))
PY
}
# hyperfine's median wall time when it is installed, else the one measured above.
wall_of() {
  local fallback=$1
  shift
  if command -v hyperfine >/dev/null; then
    hyperfine -N -r "$runs" --export-json "$out/h.json" "$(printf '%q ' "$@")" >/dev/null 2>&1 &&
      python3 -c 'import json,sys; print("%.3f" % json.load(open(sys.argv[1]))["results"][0]["median"])' "$out/h.json" &&
      return
  fi
  echo "$fallback"
}
peer() {  # one run is enough for the peers, which are far slower
  local label=$1
  shift
  if /usr/bin/time -f '%e %U %S' -o "$out/peer" timeout 600 "$@" >/dev/null 2>&1; then
    awk -v l="$label" '{ printf "%s %.2f s (CPU %.2f s)", l, $1, $2 + $3 }' "$out/peer"
  else
    echo "-"
  fi
}
# Debian's python3-ezdxf belongs to the system interpreter, which another python3 earlier
# on PATH (pyenv and the like) does not see.
ezdxf_python=""
has_ezdxf() {
  local python
  for python in python3 /usr/bin/python3; do
    if "$python" -c 'import ezdxf' 2>/dev/null; then
      ezdxf_python=$python
      return 0
    fi
  done
  return 1
}

# The older binary's CPU median for the same arguments, or "-".
before() {
  if [[ -n ${BEFORE:-} ]]; then
    measure "$BEFORE" "$@" | awk '{ printf "%.3f s", $2 }'
  else
    echo "-"
  fi
}

rows=()
row() {  # work, ours "wall cpu mem", floor "wall cpu", peer text, before text
  local name=$1 ours=$2 base=$3 peertext=$4 was=${5:--}
  read -r ow oc om <<<"$ours"
  read -r fw fc _ <<<"$base"
  rows+=("$(awk -v n="$name" -v ow="$ow" -v oc="$oc" -v om="$om" -v fw="$fw" -v fc="$fc" -v p="$peertext" -v b="$was" \
    'BEGIN { printf "| %s | %s | %.3f s | %.3f s | %d MiB | %.3f s | %.3f s | %.1fx | %.1fx | %s |", n, b, ow, oc, om, fw, fc, (fw > 0 ? ow / fw : 0), (fc > 0 ? oc / fc : 0), p }')")
}

# ---- imports ----
# "wall cpu peakMiB" of `kerfcut info FILE`, the wall time from hyperfine when installed.
measure_info() {
  local figures
  figures=$(measure "$kerfcut" info "$1")
  echo "$(wall_of "${figures%% *}" "$kerfcut" info "$1") ${figures#* }"
}
for size in 10 100; do
  dxf=$work/mix_${size}mb.dxf
  ours=$(measure_info "$dxf")
  base=$(measure "$floor" read "$dxf")
  p="-"
  # ezdxf takes about 5 s per 10 MB and a lot of memory; the 100 MB file is left to it
  # only when asked (PEER_LARGE=1).
  if [[ $size == 10 || ${PEER_LARGE:-0} == 1 ]] && has_ezdxf; then
    p=$(peer ezdxf "$ezdxf_python" -c 'import sys; from ezdxf import recover; recover.readfile(sys.argv[1])' "$dxf")
  fi
  row "kerfcut info DXF ${size} MB" "$ours" "$base" "$p" "$(before info "$dxf")"
done
for size in 10 100; do
  plt=$work/mix_${size}mb.plt
  ours=$(measure_info "$plt")
  base=$(measure "$floor" read "$plt")
  p="-"
  command -v hp2xx >/dev/null && p=$(peer hp2xx hp2xx -q -m hpgl -f /dev/null "$plt")
  row "kerfcut info HPGL ${size} MB" "$ours" "$base" "$p" "$(before info "$plt")"
done

# ---- jobs: the floor rewrites the job's own numbers, so it writes the same bytes ----
# The 1 MB design lies mostly off the paper (its job is a few KB): it is there for the peer.
for spec in "1 0.25" "10 0" "10 0.25"; do
  read -r size offset <<<"$spec"
  plt=$work/mix_${size}mb.plt
  job=$out/job_${size}.plt
  ours=$(measure "$kerfcut" plot "$plt" -o "$job" --knife-offset "$offset")
  base=$(measure "$floor" rewrite "$job" "$out/floor.plt")
  p="-"
  if [[ $offset != 0 ]] && command -v inkscape >/dev/null; then
    # Inkscape reads no HPGL without a display: it gets the same strokes as SVG paths.
    svg=$work/mix_${size}mb.svg
    [[ -f $svg ]] || awk 'BEGIN { RS = ";"; print "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000mm\" height=\"1000mm\" viewBox=\"0 0 40000 40000\">" }
      { gsub(/[\r\n]/, "") }
      /^PU/ { split(substr($0, 3), v, ","); if (v[1] != "") { if (d) print "<path fill=\"none\" stroke=\"black\" d=\"" d "\"/>"; d = "M" v[1] " " v[2] } }
      /^PD/ { n = split(substr($0, 3), v, ","); for (i = 1; i < n; i += 2) d = d "L" v[i] " " v[i + 1] }
      END { if (d) print "<path fill=\"none\" stroke=\"black\" d=\"" d "\"/>"; print "</svg>" }' "$plt" >"$svg"
    launcher=()
    command -v xvfb-run >/dev/null && launcher=(xvfb-run -a)
    p=$(peer inkscape "${launcher[@]}" inkscape "$svg" --export-type=hpgl --export-filename="$out/inkscape.hpgl")
    [[ -s $out/inkscape.hpgl ]] || p="- (inkscape failed)"
  fi
  row "kerfcut plot ${size} MB HPGL, knife offset ${offset} mm" "$ours" "$base" "$p" \
    "$(before plot "$plt" -o "$out/before.plt" --knife-offset "$offset")"
done

# ---- documents: the floors read (cat) or copy (cp) the file's bytes ----
vlw=$work/mix_100mb.vlw
mb=$(($(stat -c %s "$vlw") / 1000000))
row "kerfcut info .vlw ${mb} MB (open)" "$(measure "$kerfcut" info "$vlw")" \
  "$(measure cat "$vlw")" "-" "$(before info "$vlw")"
row "kerfcut convert .vlw ${mb} MB (open and save)" \
  "$(measure "$kerfcut" convert "$vlw" "$out/copy.vlw")" "$(measure cp "$vlw" "$out/copy.vlw")" "-" \
  "$(before convert "$vlw" "$out/before.vlw")"

# Table rows from a Google Benchmark JSON file of medians, one per "label|ours|floor";
# a label may name a counter of ours as %(counter).1f.
bench_rows() {
  python3 - "$@" <<'PY'
import json, sys
# One repetition (RUNS=1) gives the run itself and no median.
runs = {b["name"].removesuffix("_median"): b for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name", "median") == "median"}
for spec in sys.argv[2:]:
    label, ours, floor = spec.split("|")
    o, f = runs[ours], runs[floor]
    peak = "%.0f MiB" % o["peak RSS MB"] if "peak RSS MB" in o else ""
    print("| %s | - | %.0f ms | %.0f ms | %s | %.0f ms | %.0f ms | %.1fx | %.1fx | |"
          % (label % o, o["real_time"], o["cpu_time"], peak, f["real_time"], f["cpu_time"],
             o["real_time"] / f["real_time"], o["cpu_time"] / f["cpu_time"]))
PY
}

# ---- repaint: view_bench's medians, in CPU time; the floor is a bare QPainter ----
repaint="| full repaint, 100,000 elements | (view_bench not built) |"
if [[ -x $build/bench/view_bench ]]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/view_bench" \
    --benchmark_filter='BM_ViewRepaintWhole|BM_BareQPainterPolylines' \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null >"$out/view.json" || true
  repaint=$(bench_rows "$out/view.json" \
    "full repaint, 100,000 elements (view_bench)|BM_ViewRepaintWhole|BM_BareQPainterPolylines")
fi

# ---- the job alone: plot_bench's medians, in CPU time; the floors format and write the
# same numbers (plain) or the knife-offset job's very bytes ----
jobs=()
if [[ -x $build/bench/plot_bench ]]; then
  "$build/bench/plot_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null >"$out/plot.json" || true
  mapfile -t jobs < <(bench_rows "$out/plot.json" \
    "cutting job alone (plot_bench), 1,000,000 segments, plain: %(job MB).1f MB|BM_CutPlain|BM_FormattingFloor" \
    "cutting job alone (plot_bench), 1,000,000 segments, knife offset 0.5 mm: %(job MB).1f MB|BM_CutKnifeOffset|BM_FormattingFloorKnifeOffsetBytes")
fi

echo "kerfcut against the floor: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians of $runs runs; CPU = user + system"
echo
echo "| work | before CPU | ours wall | ours CPU | ours peak | floor wall | floor CPU | ratio wall | ratio CPU | peer (wall, CPU) |"
echo "|---|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
[[ ${#jobs[@]} -gt 0 ]] && printf '%s\n' "${jobs[@]}"
echo "$repaint"
