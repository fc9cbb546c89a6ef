#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own, so that the Windows programs
# it starts under Wine can make real windows (Wine makes none without a
# display). The wine server of WINEPREFIX, bound to that display, ends with it.
# Usage: with_display.sh WINESERVER COMMAND [ARGS...]
set -euo pipefail
wineserver="$1"
shift
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
finish() {
  "$wineserver" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
# Xvfb writes its display number once it takes connections.
for _ in $(seq 400); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "with_display.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")" "$@"
