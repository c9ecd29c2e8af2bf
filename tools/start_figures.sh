#!/usr/bin/env bash
# Start-up time and memory of the game under Xvfb: the time from starting the program to its
# main window being mapped, and /proc/PID/smaps_rollup's figures once the start screen has
# settled. Two runs: the default window (3/4 of a 1920x1200 screen) and a window that fills
# a 3840x2160 screen. Each run has its own empty settings and runtime folders, as a desktop
# session gives, so neither the user's settings nor an earlier run change the window.
#
# The mapping is the MapNotify seen by map_watch (built beside the program), timed as the
# server sends it; without map_watch, or with START_FIGURES_POLL=1, the window is looked for
# with xdotool over and over, which adds that look-up's latency (tens of ms on a busy machine).
#
#   tools/start_figures.sh [program] [data folder]
#   (default: build/bin/plimberstone and data/ beside this script's folder)
#   START_FIGURES_RUNS=5 repeats each screen and prints every run.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/bin/plimberstone}
data=${2:-$here/data/}
runs=${START_FIGURES_RUNS:-1}
settle=${START_FIGURES_SETTLE:-1.5}   # seconds between the mapping and the memory reading

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "start_figures: $tool is not installed" >&2; exit 1; }
done
[[ -x $program ]] || { echo "start_figures: no program at $program" >&2; exit 1; }
watcher=$(dirname "$program")/map_watch
[[ -x $watcher && ${START_FIGURES_POLL:-0} != 1 ]] || watcher=""

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# A free display number.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done

xvfb_pid="" game_pid="" watch_pid="" settings="" runtime="" mapped=""
cleanup() {
  if [[ -n $watch_pid ]]; then kill "$watch_pid" 2>/dev/null; wait "$watch_pid" 2>/dev/null || true; fi
  if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [[ -n $settings ]]; then rm -rf "$settings"; fi
  if [[ -n $runtime ]]; then rm -rf "$runtime"; fi
  if [[ -n $mapped ]]; then rm -f "$mapped"; fi
  game_pid="" xvfb_pid="" watch_pid="" settings="" runtime="" mapped=""
}
trap cleanup EXIT

# One run: screen size, whether the window is maximised, a label.
measure() {
  local screen=$1 maximised=$2 label=$3
  Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    DISPLAY=":$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.02
  done
  settings=$(mktemp -d)
  if [[ $maximised == yes ]]; then
    # The whole screen as a stored placement (in twips, 15 a pixel at 96 DPI): Xvfb has no
    # window manager to maximise a window.
    local w=${screen%x*} h=${screen#*x}
    mkdir -p "$settings/Plimberstone"
    printf '[Window]\nState=0\nLeft=0\nTop=0\nWidth=%d\nHeight=%d\n' $((w * 15)) $((h * 15)) \
      > "$settings/Plimberstone/Plimberstone.ini"
  fi

  # The sound server's files go here, as under a session's runtime folder.
  runtime=$(mktemp -d)
  chmod 700 "$runtime"

  local t0 t1="" window=""
  if [[ -n $watcher ]]; then
    mapped=$(mktemp)
    DISPLAY=":$display" "$watcher" Plimberstone 30 > "$mapped" &
    watch_pid=$!
    until grep -q ready "$mapped"; do
      kill -0 "$watch_pid" 2>/dev/null || { echo "start_figures: map_watch failed" >&2; exit 1; }
      sleep 0.01
    done
  fi
  t0=$(now_ms)
  DISPLAY=":$display" XDG_CONFIG_HOME="$settings" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
    "$program" "$data" >/dev/null 2>&1 &
  game_pid=$!
  # The processor time the game had used by the mapping (user and system), which a loaded
  # machine changes less than the elapsed time.
  local ticks="" cpu_ms
  if [[ -n $watcher ]]; then
    wait "$watch_pid" || { echo "start_figures: no window in 30 s" >&2; exit 1; }
    ticks=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
    watch_pid=""
    t1=$(tail -n1 "$mapped")
  fi
  while [[ -z $window ]]; do
    window=$(DISPLAY=":$display" xdotool search --onlyvisible --pid "$game_pid" --name '^Plimberstone$' 2>/dev/null | head -n1 || true)
    if ! kill -0 "$game_pid" 2>/dev/null; then echo "start_figures: the game ended" >&2; exit 1; fi
    (( $(now_ms) - t0 > 30000 )) && { echo "start_figures: no window in 30 s" >&2; exit 1; }
  done
  [[ -n $t1 ]] || t1=$(now_ms)
  [[ -n $ticks ]] || ticks=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
  cpu_ms=$((ticks * 1000 / $(getconf CLK_TCK)))
  sleep "$settle"
  local geometry
  geometry=$(DISPLAY=":$display" xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  awk -v label="$label" -v ms=$((t1 - t0)) -v cpu=$cpu_ms -v geometry="$geometry" '
    /^Rss:/ { rss = $2 } /^Pss:/ { pss = $2 }
    /^Private_Dirty:/ { pd = $2 } /^Private_Clean:/ { pc = $2 } /^Shared_Clean:/ { sc = $2 }
    END {
      printf "%-22s window %-10s mapped after %5d ms (CPU %4d ms)   private dirty %6.1f MiB   RSS %6.1f MiB   PSS %6.1f MiB   private clean %5.1f MiB   shared clean %5.1f MiB\n",
        label, geometry, ms, cpu, pd / 1024, rss / 1024, pss / 1024, pc / 1024, sc / 1024
    }' "/proc/$game_pid/smaps_rollup"
  cleanup
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)   ($(nproc) cores)"
for ((i = 1; i <= runs; ++i)); do
  measure 1920x1200 no "default, 1920x1200"
  measure 3840x2160 yes "full screen, 3840x2160"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
