#!/usr/bin/env bash
# Installs what is missing, then builds and tests the presets in turn:
# "default" (the unit and widget tests, the real-window test, the package, the
# layer and format checks; the benchmarks are built but left to bench/run.sh),
# "sanitizer" (under AddressSanitizer and UndefinedBehaviorSanitizer: the
# window-free part's tests, the widget tests labelled sanitize-gui and the
# settings fuzzer) and "windows" (the Windows programs cross-built with
# MinGW-w64, their suites under Wine). Fails when any fails; each preset runs
# either way. Tests run as many at a time as there are processors, or
# CTEST_PARALLEL_LEVEL.
set -uo pipefail
cd "$(dirname "$0")/.."
presets=(default sanitizer windows)
failed=()
for preset in "${presets[@]}"; do
  if ! { tools/build.sh "$preset" && ctest --preset "$preset" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"; }; then
    failed+=("$preset")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: preset ${failed[*]}" >&2
  exit 1
fi
