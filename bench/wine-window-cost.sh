#!/usr/bin/env bash
# The Windows program's cost under Wine beside the Linux program, in the same
# run and on the same kind of display (Xvfb with openbox): the size of each
# executable, the time from start to the first painted frame (median of
# K52_BENCH_RUNS starts, with the wine server already running, as in a
# session where Wine is in use), and the CPU while idling for
# K52_BENCH_IDLE_SECONDS with the 100 ms timer (the Wine figure counts the
# wine server's share too). Beside the .exe idles its floor, the plainest
# Win32 window with the same controls and the same clock timer
# (bench/window/floor_win32.cpp, built here with MinGW-w64), and the .exe's
# own share is given as a ratio to the floor's. Prints figures; asserts
# nothing about them.
#
#   bench/wine-window-cost.sh [EXE LINUX_PROGRAM PROBE PREFIX]
#   (defaults: build-windows/bin/K52ShuttleNavigate.exe, build/bin/K52ShuttleNavigate,
#    build/bin/k52-window-probe, build-windows/wine-prefix-real-window)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -eq 0 ] && set -- "$root/build-windows/bin/K52ShuttleNavigate.exe" "$root/build/bin/K52ShuttleNavigate" \
  "$root/build/bin/k52-window-probe" "$root/build-windows/wine-prefix-real-window"
[ $# -eq 4 ] || { echo "usage: $0 [EXE LINUX_PROGRAM PROBE PREFIX]" >&2; exit 2; }
exe="$1" program="$2" probe="$3" prefix="$4"
runs="${K52_BENCH_RUNS:-5}"
idle="${K52_BENCH_IDLE_SECONDS:-30}"
# Seconds between a Wine window's showing and its measuring: the boards fill
# up to their third row per route over the first minutes.
settle="${K52_BENCH_SETTLE_SECONDS:-1}"
wine="$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
overrides="mscoree,mshtml,winemenubuilder.exe,winedbg.exe=d"

work="$(mktemp -d)"
pids=()
cleanup() {
  WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

[ -f "$prefix/.k52-prefix" ] || "$root/tests/wine/make_prefix.sh" "$wine" "$prefix" "$overrides" >/dev/null

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m 2>/dev/null | grep -q Openbox && break; sleep 0.05; done

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="$overrides" TZ=UTC
"$wineserver" -p
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null

# Each program keeps its settings beside itself: they run from copies.
cp "$exe" "$work/K52ShuttleNavigate.exe"
cp "$program" "$work/K52ShuttleNavigate"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
first_frames() {
  for _ in $(seq "$runs"); do
    "$probe" K52ShuttleNavigate 0 -- "$@" | sed -n 's/^first_frame_ms=//p'
  done | median
}

# CPU time in nanoseconds of every thread of the given processes.
cpu_ns() {
  local total=0 pid task value
  for pid in "$@"; do
    for task in /proc/"$pid"/task/*; do
      read -r value _ <"$task/schedstat" 2>/dev/null || continue
      total=$((total + value))
    done
  done
  echo "$total"
}

linux_frame="$(first_frames "$work/K52ShuttleNavigate")"
wine_frame="$(first_frames "$wine" "$work/K52ShuttleNavigate.exe")"
linux_cpu="$("$probe" K52ShuttleNavigate "$idle" -- "$work/K52ShuttleNavigate" | sed -n 's/^idle_cpu_percent=//p')"

# The prefix's own wine server works in a folder named after the prefix's
# device and inode; other sessions' servers are left out.
server_dir="server-$(printf '%x-%x' "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")")"
share() { awk -v c="$1" -v t="$2" 'BEGIN { printf "%.3f", 100 * c / t }'; }

# idle_shares EXE TITLE: "<the program's own %> <the wine server's %>" of a
# core while the program idles, once its window TITLE is up.
idle_shares() {
  "$wine" "$1" &
  local program_pid=$! server_pid="" pid
  pids+=("$program_pid")
  timeout 60 xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null
  sleep "$settle"
  for pid in $(pgrep wineserver); do
    [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$server_dir" ] && server_pid="$pid"
  done
  [ -n "$server_pid" ] || { echo "the prefix's wine server was not found" >&2; exit 1; }
  local before_program before_server start_ns taken_ns
  before_program="$(cpu_ns "$program_pid")"
  before_server="$(cpu_ns "$server_pid")"
  start_ns="$(date +%s%N)"
  sleep "$idle"
  taken_ns=$(( $(date +%s%N) - start_ns ))
  echo "$(share $(( $(cpu_ns "$program_pid") - before_program )) "$taken_ns")" \
       "$(share $(( $(cpu_ns "$server_pid") - before_server )) "$taken_ns")"
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

x86_64-w64-mingw32-g++ -std=c++20 -O2 -static -municode "$root/bench/window/floor_win32.cpp" \
  -o "$work/k52-window-floor.exe" -lcomctl32 -lgdi32
read -r program_share server_share < <(idle_shares "$work/K52ShuttleNavigate.exe" K52ShuttleNavigate)
read -r floor_share floor_server_share < <(idle_shares "$work/k52-window-floor.exe" k52-window-floor)
wine_cpu="$(awk -v a="$program_share" -v b="$server_share" 'BEGIN { printf "%.3f", a + b }')"
floor_cpu="$(awk -v a="$floor_share" -v b="$floor_server_share" 'BEGIN { printf "%.3f", a + b }')"
ratio="$(awk -v a="$program_share" -v b="$floor_share" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"

stripped_size() {
  local copy="$work/stripped-$(basename "$1")"
  cp "$1" "$copy"
  "$2" --strip-all "$copy"
  stat -c %s "$copy"
}

echo "Windows program under Wine beside the Linux program, Xvfb + openbox ($runs starts each, ${idle} s idle)"
printf '%-32s %14s %14s\n' "" "Wine (.exe)" "Linux (Qt)"
printf '%-32s %14s %14s\n' "executable bytes" "$(stat -c %s "$exe")" "$(stat -c %s "$program")"
printf '%-32s %14s %14s\n' "executable bytes, stripped" "$(stripped_size "$exe" x86_64-w64-mingw32-strip)" \
  "$(stripped_size "$program" strip)"
printf '%-32s %14s %14s\n' "first painted frame ms (median)" "$wine_frame" "$linux_frame"
printf '%-32s %14s %14s\n' "idle CPU % of a core" "$wine_cpu" "$linux_cpu"
printf '%-32s %14s %14s\n' "  of which the wine server" "$server_share" "-"
echo
echo "Under Wine beside its floor, a plain Win32 window with the same controls and clock timer"
printf '%-32s %14s %14s\n' "" "Wine (.exe)" "Win32 floor"
printf '%-32s %14s %14s\n' "idle CPU % of a core" "$wine_cpu" "$floor_cpu"
printf '%-32s %14s %14s\n' "  the program's own" "$program_share" "$floor_share"
printf '%-32s %14s %14s\n' "  the wine server's" "$server_share" "$floor_server_share"
printf '%-32s %14s\n' "own share, .exe / floor" "$ratio"
