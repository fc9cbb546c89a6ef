#!/usr/bin/env bash
# Installs what is missing, then configures and builds each named preset of
# CMakePresets.json (without a name: "default", into build/). Arguments after
# "--" go to the build (e.g. -j4 or --target NAME). With --run-time-only only
# the packages the program itself needs are installed (tools/run.sh); with
# --configure-only the presets are configured and nothing is built.
#   tools/build.sh [--run-time-only] [--configure-only] [preset...] [-- build-argument...]
set -euo pipefail
cd "$(dirname "$0")/.."
deps=all build=yes
while [ $# -gt 0 ]; do
  case "$1" in
    --run-time-only) deps=run ;;
    --configure-only) build=no ;;
    *) break ;;
  esac
  shift
done
tools/install-deps.sh "$deps"
presets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do presets+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#presets[@]} -gt 0 ] || presets=(default)
for preset in "${presets[@]}"; do
  # A build folder that another generator made (Unix Makefiles, say) is
  # configured afresh; CMake itself refuses it, and says why.
  if ! log=$(cmake --preset "$preset" 2>&1); then
    if ! grep -q "Does not match the generator used previously" <<<"$log"; then
      printf '%s\n' "$log" >&2
      exit 1
    fi
    echo "preset $preset: its build folder was made by another generator; configuring it afresh" >&2
    cmake --preset "$preset" --fresh >/dev/null
  fi
  [ "$build" = no ] || cmake --build --preset "$preset" "$@"
done
