#!/usr/bin/env bash
# The pacing of a shot in the window (graphics_bench's Pacing benchmark) under Xvfb, on a
# quiet machine or beside busy loops, one a core unless PACING_LOOPS says otherwise.
#
#   tools/pacing_figures.sh [quiet|other|same] [graphics_bench]
#   quiet  nothing else runs (the default)
#   other  the loops run in a session of their own, as another program's load does (a build
#          in another terminal): the kernel shares the processor between sessions first
#   same   the loops run in the benchmark's own session, competing with its threads one by
#          one at equal weight
#   PACING_RUNS=3 repeats the run and prints every one.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
load=${1:-quiet}
bench=${2:-$here/build/bin/graphics_bench}
loops=${PACING_LOOPS:-$(nproc)}
runs=${PACING_RUNS:-1}

command -v xvfb-run >/dev/null || { echo "pacing_figures: xvfb-run is not installed" >&2; exit 1; }
[[ -x $bench ]] || { echo "pacing_figures: no benchmark at $bench" >&2; exit 1; }
case $load in quiet | other | same) ;; *) echo "pacing_figures: quiet, other or same" >&2; exit 2 ;; esac

pids=()
stop_loops() {
  [[ ${#pids[@]} -eq 0 ]] || kill "${pids[@]}" 2>/dev/null || true
  pids=()
}
trap stop_loops EXIT

for ((run = 1; run <= runs; run++)); do
  case $load in
    other) for ((i = 0; i < loops; i++)); do setsid bash -c 'while :; do :; done' & pids+=($!); done ;;
    same) for ((i = 0; i < loops; i++)); do bash -c 'while :; do :; done' & pids+=($!); done ;;
  esac
  sleep 0.5
  echo "$load, load average $(cut -d' ' -f1-3 /proc/loadavg):"
  xvfb-run -a -s "-screen 0 1920x1200x24" env QT_QPA_PLATFORM=xcb "$bench" --benchmark_filter=Pacing 2>&1 |
    grep -o 'compute_p99.*' | tr ' ' '\n' | sed 's/^/  /'
  stop_loops
done
