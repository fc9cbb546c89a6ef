#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests run in: wineboot, then the font
# replacement that lets the dialogs' "MS UI Gothic" show Japanese (left out
# with `plain`, for a prefix as a user's own fresh one is). With `from=SEED`
# the prefix starts as a copy of SEED, a finished plain prefix that no test
# runs in, in place of a wineboot of its own: the files of system32, which
# Wine only reads, are hard links to the seed's. A finished prefix is
# marked and reused; anything else is made afresh.
# Usage: make_prefix.sh WINE PREFIX DLL_OVERRIDES [keep-server] [plain] [from=SEED]
set -euo pipefail
wine="$1" prefix="$2" keep="" plain="" seed=""
for word in "${@:4}"; do
  case "$word" in
    keep-server) keep=keep-server ;;
    plain) plain=plain ;;
    from=*) seed="${word#from=}" ;;
    *) echo "make_prefix.sh: unknown word $word" >&2; exit 2 ;;
  esac
done
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="$3" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"

stamp="$prefix/.k52-prefix"
version="$("$wine" --version)"
plain_stamp="$version; no font replacement"
want="$version; MS UI Gothic=IPAPGothic"
[ -z "$plain" ] || want="$plain_stamp"
# With keep-server, one wine server for the whole run (ended by
# stop_server.sh): a server that ends on its own once idle can be reached by
# a program starting just then, which fails with "Connection reset by peer".
# Wine's own services start with it here, apart from any test's output, which
# they would otherwise hold open for as long as the server runs.
keep_server() {
  [ "$keep" = keep-server ] || return 0
  "$wineserver" -p </dev/null >/dev/null 2>&1
  timeout 120 "$wine" wineboot </dev/null >/dev/null 2>&1
}
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then keep_server; exit 0; fi

# A server left from an unfinished attempt on this prefix holds it open.
timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
rm -rf "$prefix"
if [ -n "$seed" ]; then
  if [ "$(cat "$seed/.k52-prefix" 2>/dev/null)" != "$plain_stamp" ]; then
    echo "make_prefix.sh: $seed is not a finished plain prefix of $version" >&2
    exit 1
  fi
  mkdir -p "$prefix"
  tar -C "$seed" --exclude=./drive_c/windows/system32 --exclude=./.k52-prefix -cf - . | tar -C "$prefix" -xpf -
  cp -al "$seed/drive_c/windows/system32" "$prefix/drive_c/windows/"
else
  mkdir -p "$prefix"
  timeout 600 "$wine" wineboot -i
fi
if [ -n "$plain" ]; then
  timeout 300 "$wineserver" -w
  echo "$want" >"$stamp"
  keep_server
  exit 0
fi
timeout 120 "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
  /v 'MS UI Gothic' /t REG_SZ /d IPAPGothic /f >/dev/null
# The registry reaches its files when the server ends.
timeout 300 "$wineserver" -w
grep -q '"MS UI Gothic"="IPAPGothic"' "$prefix/user.reg" || {
  echo "make_prefix.sh: the font replacement is not in $prefix/user.reg" >&2
  exit 1
}
echo "$want" >"$stamp"
keep_server
