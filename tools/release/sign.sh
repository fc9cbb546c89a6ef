#!/usr/bin/env bash
# Authenticode-signs Windows files in place with osslsigncode, by the
# certificate and key (PEM) named in K52_SIGN_CERT and K52_SIGN_KEY; with a
# time-stamp server only when K52_SIGN_TIMESTAMP_URL is set. Without a server
# the signing time is SOURCE_DATE_EPOCH, so the same input signs to the same
# bytes. The key's path and contents are never printed.
# Usage: sign.sh FILE...
set -euo pipefail
: "${K52_SIGN_CERT:?K52_SIGN_CERT names the signing certificate (PEM)}"
: "${K52_SIGN_KEY:?K52_SIGN_KEY names the signing key (PEM)}"
for f in "$K52_SIGN_CERT" "$K52_SIGN_KEY"; do
  [ -r "$f" ] || { echo "sign.sh: cannot read the certificate or key file" >&2; exit 1; }
done
stamp=()
if [ -n "${K52_SIGN_TIMESTAMP_URL:-}" ]; then
  stamp=(-ts "$K52_SIGN_TIMESTAMP_URL")
else
  stamp=(-time "${SOURCE_DATE_EPOCH:-0}")
fi
for file in "$@"; do
  signed="$file.signed"
  rm -f "$signed"
  osslsigncode sign -certs "$K52_SIGN_CERT" -key "$K52_SIGN_KEY" -h sha256 \
    -n K52ShuttleNavigate "${stamp[@]}" -in "$file" -out "$signed" >/dev/null
  mv "$signed" "$file"
  echo "signed $(basename "$file")"
done
