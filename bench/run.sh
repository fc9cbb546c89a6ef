#!/usr/bin/env bash
# Builds the default preset, then runs each benchmark briefly through ctest's
# bench preset (the tick benchmark, and the window's cost beside the cheapest
# Qt dialog) and prints their figures. Nothing is asserted about them; the
# default test run leaves them out. For longer runs, start build/bin/
# k52shuttle-bench, bench/window-cost.sh or bench/wine-window-cost.sh yourself.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh default
exec ctest --preset bench --verbose
