#!/usr/bin/env bash
# Installs what is missing, then builds and tests the presets:
# "default" (the unit and widget tests, the real-window test, the package, the
# release, the layer and format checks; the benchmarks are built but left to
# bench/run.sh), "sanitizer" (under AddressSanitizer and
# UndefinedBehaviorSanitizer: the window-free part's tests, the widget tests
# labelled sanitize-gui and the settings fuzzer) and "windows" (the Windows
# programs cross-built with MinGW-w64, their suites under Wine).
#
# The presets overlap where one waits and another computes: while the default
# preset builds and its suite runs (much of it waiting on windows), the
# sanitizer and Windows builds and Wine's first boot (the seed prefix of the
# Windows suite) go on beside them in the idle scheduling class;
# then their two suites run side by side (neither shows a window on the X
# display of the other). The default suite, which drives real X windows,
# never runs beside the Windows suite, which drives Wine's. The steps beside
# the default ones write their output to test-logs/<step>.log, shown once
# the step ends. Fails when any preset fails; each one runs either way.
# Tests run as many at a time as there are processors, or
# CTEST_PARALLEL_LEVEL, in each suite; the Windows suite, whose tests mostly
# wait on Wine, runs twice as many.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
logs=test-logs
rm -rf "$logs" && mkdir -p "$logs"
failed=()

# The packages first, once: the builds below then find them all in place and
# never run the package manager side by side.
tools/install-deps.sh all || { echo "FAILED: installing the packages" >&2; exit 1; }

# Runs "$@" with its output in test-logs/$1.log; shown by show.
step() {
  local name="$1"
  shift
  "$@" >"$logs/$name.log" 2>&1
}
show() {
  echo "=== $1 ($logs/$1.log)"
  cat "$logs/$1.log"
}

# The idle scheduling class (CPU and disk) passes to everything the subshell
# starts: these builds take only what the default build and suite leave
# idle, and a real-window test's program, server or input tool that
# wakes up runs at once, as on an idle machine.
(
  chrt --idle -p 0 "$BASHPID" >/dev/null
  ionice -c 3 -p "$BASHPID"
  # The Windows suite compares its driver with the Linux one that the
  # default build makes, instead of building another.
  export K52_HOST_SIM="$PWD/build/bin/k52shuttle-sim"
  # Wine's first boot, of the seed prefix that every Wine test's prefix is
  # copied from, mostly waits: it goes on beside these builds, and the
  # Windows suite's wine.seed_prefix then finds the prefix made (or, where
  # this failed, makes it itself and says why).
  seed=""
  if step configure-windows tools/build.sh --configure-only windows; then
    step seed-prefix ctest --preset windows -R '^wine\.seed_prefix$' &
    seed=$!
  fi
  for preset in sanitizer windows; do
    step "build-$preset" tools/build.sh "$preset"
    echo $? >"$logs/build-$preset.status"
  done
  [ -z "$seed" ] || wait "$seed"
) &
others=$!
if tools/build.sh default; then
  ctest --preset default -j "$jobs" || failed+=(default)
else
  failed+=(default)
fi
wait "$others"
suites=()
for preset in sanitizer windows; do
  show "build-$preset"
  if [ "$(cat "$logs/build-$preset.status")" = 0 ]; then
    suites+=("$preset")
  else
    failed+=("$preset")
  fi
done

# The sanitizer suite, which shows no window, runs in the idle class beside
# the Windows one, whose real-window tests come first.
pids=()
for preset in "${suites[@]}"; do
  n="$jobs" idle=()
  [ "$preset" != windows ] || n=$((2 * jobs))
  [ "$preset" != sanitizer ] || idle=(chrt --idle 0 ionice -c 3)
  step "test-$preset" "${idle[@]}" ctest --preset "$preset" -j "$n" &
  pids+=($!)
done
for i in "${!suites[@]}"; do
  wait "${pids[$i]}" || failed+=("${suites[$i]}")
  show "test-${suites[$i]}"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: preset ${failed[*]}" >&2
  exit 1
fi
