#!/usr/bin/env bash
# Ends the wine server that make_prefix.sh kept for the run, once every test
# of the prefix is done.
# Usage: stop_server.sh WINE PREFIX
set -euo pipefail
wine="$1"
export WINEPREFIX="$2"
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"
timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
