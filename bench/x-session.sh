# Sourced by the window benchmarks: an Xvfb display of its own (the first
# free number) with openbox, and the environment that points a program at it.
#   start_x_session WORK   WORK: a scratch folder; sets k52_xvfb, k52_wm
#   stop_x_session
k52_xvfb=""
k52_wm=""

start_x_session() {
  local work="$1"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  k52_xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  openbox >/dev/null 2>&1 &
  k52_wm=$!
  for _ in $(seq 100); do wmctrl -m 2>/dev/null | grep -q Openbox && break; sleep 0.05; done
}

stop_x_session() {
  [ -n "$k52_wm" ] && kill "$k52_wm" 2>/dev/null || true
  [ -n "$k52_xvfb" ] && kill "$k52_xvfb" 2>/dev/null || true
}
