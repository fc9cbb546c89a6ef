#!/usr/bin/env bash
# Installs what is missing, then builds and tests the two presets in turn:
# "default" (the unit and widget tests, the real-window test, the layer check
# and a brief run of each benchmark) and "sanitizer" (under AddressSanitizer
# and UndefinedBehaviorSanitizer: the window-free part's tests, the widget
# tests labelled sanitize-gui and the settings fuzzer). Fails when either
# fails; the sanitizer preset runs either way.
set -uo pipefail
cd "$(dirname "$0")/.."
presets=(default sanitizer)
failed=()
for preset in "${presets[@]}"; do
  if ! { tools/build.sh "$preset" && ctest --preset "$preset" -j "$(nproc)"; }; then
    failed+=("$preset")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: preset ${failed[*]}" >&2
  exit 1
fi
