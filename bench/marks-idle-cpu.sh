#!/usr/bin/env bash
# The window's idle CPU with no departure marked, then with three marked
# (boards 0, 2 and 4, each its seventh row, which leaves a minute or more
# later), over K52_BENCH_IDLE_SECONDS each, on its own Xvfb display with
# openbox. No session bus: nothing is told. Prints figures; asserts nothing.
#
#   bench/marks-idle-cpu.sh [PROGRAM]   (default: build/bin/K52ShuttleNavigate)
#   K52_BENCH_SHOT=marked.png bench/marks-idle-cpu.sh   also saves a picture
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/bin/K52ShuttleNavigate}"
idle="${K52_BENCH_IDLE_SECONDS:-30}"

work="$(mktemp -d)"
app=""
# shellcheck source=bench/x-session.sh
. "$root/bench/x-session.sh"
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  stop_x_session
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session "$work"
export LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS

cp "$program" "$work/K52ShuttleNavigate"
printf '[SETTING]\nALERTLEAD=0\n' >"$work/K52Shattle.ini"
(cd "$work" && exec ./K52ShuttleNavigate) &
app=$!
window=""
for _ in $(seq 200); do
  window="$(xdotool search --sync --onlyvisible --pid "$app" --name '^K52ShuttleNavigate$' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "no window" >&2; exit 1; }
sleep 2  # the start-up catch-up

# CPU seconds (user + system) of the program so far.
cpu() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$app/stat"; }
idle_percent() {
  local before after
  before="$(cpu)"
  sleep "$idle"
  after="$(cpu)"
  awk -v a="$before" -v b="$after" -v s="$idle" 'BEGIN { printf "%.2f", (b - a) * 100 / s }'
}

unmarked="$(idle_percent)"
# The seventh row of boards 0, 2 and 4 (the left column), in the window's
# pixels at the dialog font on this display.
for y in 170 341 511; do
  xdotool mousemove --window "$window" 60 "$y" click --repeat 2 --delay 60 1
done
# K52_BENCH_SHOT names a PNG file for a picture of the window with its marks.
# A Ctrl+click takes each row's selection off, so that the mark alone shows.
if [ -n "${K52_BENCH_SHOT:-}" ]; then
  sleep 0.6
  for y in 170 341 511; do xdotool mousemove --window "$window" 60 "$y" keydown ctrl click 1 keyup ctrl; done
  sleep 0.5
  import -window "$window" "$K52_BENCH_SHOT"
fi
marked="$(idle_percent)"
echo "idle CPU % of a core over ${idle} s"
printf '%-28s %8s\n' "no departure marked" "$unmarked" "three departures marked" "$marked"
