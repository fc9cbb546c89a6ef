#!/usr/bin/env bash
# Each executable imports only DLLs that every Windows 10 and 11 carries (no
# C++ runtime, no threads library, no universal CRT of a later Windows), so
# that the .exe alone is the whole program.
# Usage: system_imports.sh OBJDUMP EXE...
set -euo pipefail
objdump="$1"
shift
system=" advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll user32.dll "
status=0
for exe in "$@"; do
  dlls="$(LC_ALL=C "$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')"
  if [ -z "$dlls" ]; then
    echo "$exe: no imports found" >&2
    status=1
  fi
  for dll in $dlls; do
    case "$system" in
      *" $dll "*) ;;
      *) echo "$exe imports $dll, which Windows does not carry" >&2; status=1 ;;
    esac
  done
done
exit "$status"
