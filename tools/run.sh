#!/usr/bin/env bash
# Builds the program and starts it: installs from Debian's packages only what
# the program needs (tools/install-deps.sh run), builds its one target in the
# "run" preset (into build/, without tests or benchmarks) and starts it. With
# no display to show the window on it stops before installing anything.
set -euo pipefail
cd "$(dirname "$0")/.."

# True when DISPLAY names an X server that answers. Without the X tools (a
# fresh machine), the server's socket or TCP port is taken as its answer.
x_display_answers() {
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then
    timeout 10 xdpyinfo >/dev/null 2>&1
    return
  fi
  local host=${DISPLAY%:*} number=${DISPLAY##*:}
  number=${number%%.*}
  [[ $number =~ ^[0-9]+$ ]] || return 1
  case $host in
    "" | unix) [ -S "/tmp/.X11-unix/X$number" ] ;;
    *) timeout 10 bash -c 'exec 3<>"/dev/tcp/$0/$1"' "$host" $((6000 + number)) 2>/dev/null ;;
  esac
}

# True when WAYLAND_DISPLAY names a compositor's socket.
wayland_display_exists() {
  [ -n "${WAYLAND_DISPLAY:-}" ] || return 1
  case $WAYLAND_DISPLAY in
    /*) [ -S "$WAYLAND_DISPLAY" ] ;;
    *) [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] ;;
  esac
}

if ! x_display_answers && ! wayland_display_exists; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo "
  cat >&2 <<EOF
$0: there is no display to show the window on (DISPLAY="${DISPLAY:-}", WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}").
Run it from a terminal inside your desktop session (X11 or Wayland),
or try it without one on a virtual screen:
  ${sudo}apt-get install xvfb && xvfb-run ./tools/run.sh
Nothing has been installed or built.
EOF
  exit 1
fi

tools/build.sh --run-time-only run -- --target K52ShuttleNavigate
exec build/bin/K52ShuttleNavigate
