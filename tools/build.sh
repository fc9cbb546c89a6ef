#!/usr/bin/env bash
# Installs what is missing, then configures and builds each named preset of
# CMakePresets.json (without a name: "default", into build/).
#   tools/build.sh [preset...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
[ $# -gt 0 ] || set -- default
for preset in "$@"; do
  tools/configure.sh "$preset"
  cmake --build --preset "$preset"
done
