#!/usr/bin/env bash
# Builds the project a second time with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (and the fuzz targets), and runs there the tests
# of its window-free part and the widget tests labelled sanitize-gui, so that
# memory faults and undefined behaviour fail CI.
set -euo pipefail
source_dir="$1"
build_dir="$2"
export CC=clang CXX=clang++
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DK52_BUILD_GUI=ON -DK52_BUILD_BENCH=OFF -DK52_SANITIZE=ON -DK52_FUZZ=ON >/dev/null
# The whole project builds here, the window too; at a lower priority, so that
# the tests running beside it (the real-window ones above all) keep their pace.
nice -n 10 cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 600 -LE '^(gui|window|res|install)$'
