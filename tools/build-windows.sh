#!/usr/bin/env bash
# Installs what is missing, then cross-builds the Windows programs with
# MinGW-w64 into build-windows/ (the programs in build-windows/bin/). Extra
# arguments go to the build, e.g. -j4.
set -euo pipefail
cd "$(dirname "$0")/.."
exec tools/build.sh windows -- "$@"
