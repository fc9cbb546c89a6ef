#!/usr/bin/env bash
# Signing: with a throwaway self-signed code-signing certificate made here,
# tools/release/sign.sh signs a copy of each Windows file given, and
# `osslsigncode verify` accepts the signature against that certificate; the
# same file unsigned, or signed and then changed by one byte, is refused.
# Without a time-stamp server the same file signs to the same bytes twice.
# Usage: sign_test.sh SIGN_SH FILE...
set -u
sign="$1"; shift
export LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=1797595230
unset K52_SIGN_TIMESTAMP_URL
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
no() { echo "FAIL: $*"; fail=1; }
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=K52ShuttleNavigate test signer" -addext "extendedKeyUsage=codeSigning" 2>"$work/openssl.log" \
  || { cat "$work/openssl.log"; exit 1; }
export K52_SIGN_CERT="$work/cert.pem" K52_SIGN_KEY="$work/key.pem"
verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }
for file in "$@"; do
  name="$(basename "$file")"
  cp "$file" "$work/$name"
  verify "$work/$name" && no "$name verifies before it is signed"
  out="$("$sign" "$work/$name" 2>&1)" || { no "sign.sh failed on $name: $out"; continue; }
  grep -q "$work" <<<"$out" && no "sign.sh prints the path of what it works on: $out"
  verify "$work/$name" || { no "$name: the signature does not verify"; cat "$work/verify.log"; }
  grep -q "Signature verification: ok" "$work/verify.log" || no "$name: no 'Signature verification: ok'"
  cp "$file" "$work/again-$name"
  "$sign" "$work/again-$name" >/dev/null 2>&1
  cmp -s "$work/$name" "$work/again-$name" || no "$name signs to different bytes twice"
  # One byte of the signed content changed, well before the signature.
  cp "$work/$name" "$work/changed-$name"
  size=$(stat -c %s "$work/changed-$name")
  printf 'X' | dd of="$work/changed-$name" bs=1 seek=$((size / 3)) conv=notrunc status=none
  verify "$work/changed-$name" && no "$name verifies after one byte of it changed"
done
[ "$fail" = 0 ] && echo "signing: $# file(s) signed and verified"
exit "$fail"
