#!/usr/bin/env bash
# The Windows driver under Wine prints byte for byte what the Linux driver
# prints, for every script in UTC, Asia/Tokyo and Europe/Berlin.
# Usage: compare.sh LINUX_SIM WINE WINDOWS_SIM SCRIPT...
set -u
linux="$1" wine="$2" windows="$3"
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for zone in UTC Asia/Tokyo Europe/Berlin; do
  tag=${zone//\//_}
  for script in "$@"; do
    name=$(basename "$script" .sim)
    want="$work/$name.$tag.linux" got="$work/$name.$tag.windows"
    if ! TZ="$zone" "$linux" <"$script" >"$want"; then
      echo "FAIL: the Linux driver rejects $name in $zone"; fail=1; continue
    fi
    if ! TZ="$zone" "$wine" "$windows" <"$script" >"$got"; then
      echo "FAIL: the Windows driver rejects $name in $zone"; fail=1; continue
    fi
    [ -s "$want" ] || { echo "FAIL: $name prints nothing"; fail=1; }
    if ! cmp -s "$want" "$got"; then
      echo "FAIL: $name in $zone differs (< Linux, > Windows):"
      diff <(tr ',' '\n' <"$want") <(tr ',' '\n' <"$got") | head -20
      fail=1
    fi
  done
done
# The zone must have reached both drivers: noon in London is evening in Tokyo.
first=$(basename "$1" .sim)
if cmp -s "$work/$first.UTC.linux" "$work/$first.Asia_Tokyo.linux"; then
  echo "FAIL: $first prints the same in UTC and in Asia/Tokyo"; fail=1
fi
[ $fail = 0 ] && echo "same_as_linux: $# scripts in 3 zones agree"
exit $fail
