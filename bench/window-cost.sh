#!/usr/bin/env bash
# The window's cost beside the cheapest Qt 6 dialog with the same controls:
# start to first painted frame (median of K52_BENCH_RUNS starts), peak
# resident memory, and CPU while idling for K52_BENCH_IDLE_SECONDS with the
# 100 ms timer, each as a ratio program/floor. Runs on its own Xvfb display
# with openbox. Prints figures; asserts nothing about them.
#
#   bench/window-cost.sh [PROGRAM FLOOR PROBE]   (defaults: build/bin/...)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/bin/K52ShuttleNavigate}"
floor="${2:-$root/build/bin/k52-window-floor}"
probe="${3:-$root/build/bin/k52-window-probe}"
runs="${K52_BENCH_RUNS:-5}"
idle="${K52_BENCH_IDLE_SECONDS:-30}"

work="$(mktemp -d)"
# shellcheck source=bench/x-session.sh
. "$root/bench/x-session.sh"
cleanup() {
  stop_x_session
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session "$work"

# The program keeps its settings beside itself: it runs from a copy.
cp "$program" "$work/K52ShuttleNavigate"

# measure NAME TITLE COMMAND: sets NAME_frame (median ms), NAME_rss (kB), NAME_cpu (%)
measure() {
  local name="$1" title="$2"
  shift 2
  local frames=() out
  for _ in $(seq "$runs"); do
    out="$("$probe" "$title" 0 -- "$@")"
    frames+=("$(sed -n 's/^first_frame_ms=//p' <<<"$out")")
  done
  out="$("$probe" "$title" "$idle" -- "$@")"
  frames+=("$(sed -n 's/^first_frame_ms=//p' <<<"$out")")
  printf -v "${name}_frame" '%s' "$(printf '%s\n' "${frames[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
  printf -v "${name}_rss" '%s' "$(sed -n 's/^peak_rss_kb=//p' <<<"$out")"
  printf -v "${name}_cpu" '%s' "$(sed -n 's/^idle_cpu_percent=//p' <<<"$out")"
}

measure program K52ShuttleNavigate "$work/K52ShuttleNavigate"
measure floor k52-window-floor "$floor"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
echo "window cost on Xvfb + openbox ($((runs + 1)) starts each, ${idle} s idle)"
printf '%-24s %12s %12s %8s\n' "" "program" "floor" "ratio"
printf '%-24s %12s %12s %8s\n' "first painted frame ms" "$program_frame" "$floor_frame" "$(ratio "$program_frame" "$floor_frame")"
printf '%-24s %12s %12s %8s\n' "peak resident kB" "$program_rss" "$floor_rss" "$(ratio "$program_rss" "$floor_rss")"
printf '%-24s %12s %12s %8s\n' "idle CPU % of a core" "$program_cpu" "$floor_cpu" "$(ratio "$program_cpu" "$floor_cpu")"
