#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and widget
# tests, the real-window test, the sanitizer configuration, the fuzz target
# and a brief run of each benchmark, all through ctest; then the Windows
# build and its suites under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 1500
tools/build-windows.sh
ctest --preset windows -j "$(nproc)" --timeout 1500
