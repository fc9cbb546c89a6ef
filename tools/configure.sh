#!/usr/bin/env bash
# Configures one preset of CMakePresets.json. A build folder that another
# generator made (Unix Makefiles, say) is configured afresh rather than
# failing on the generator change.
#   tools/configure.sh <preset>
set -euo pipefail
cd "$(dirname "$0")/.."
preset="$1"
# The folder and generator the preset names, as CMakePresets.json gives them.
mapfile -t info < <(python3 tools/preset_info.py "$preset")
[ ${#info[@]} -eq 2 ] || exit 1
binary_dir="${info[0]}" generator="${info[1]}"
fresh=()
cache="$binary_dir/CMakeCache.txt"
if [ -f "$cache" ]; then
  made_by=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  if [ "$made_by" != "$generator" ]; then
    echo "$binary_dir was made by \"$made_by\"; configuring it afresh for \"$generator\"" >&2
    fresh=(--fresh)
  fi
fi
cmake --preset "$preset" "${fresh[@]}" >/dev/null
