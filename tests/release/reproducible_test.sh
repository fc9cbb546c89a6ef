#!/usr/bin/env bash
# The release is reproducible: the last commit of SOURCE cloned twice, into
# two folders of different paths, one clone made after the other's release is
# done (so every file time differs), and tools/release.sh --windows-only run
# in each: the two SHA256SUMS must be equal byte for byte. The first clone
# builds the Windows programs afresh (the release's own build, without
# tests). The second takes those of TESTED, the Windows suites' own build
# (--windows-build), when SOURCE has no change beside its last commit, so
# that the programs the suites ran are shown to be the release's, byte for
# byte; else it builds afresh too. The .deb is left out here to keep the
# test command within its time.
# The programs in the zip are checked to import only Windows' own DLLs, and
# the version of what was released against the clone's CMakeLists.txt; last,
# the second clone makes its release signed, and the signatures verify.
# Usage: reproducible_test.sh SOURCE SCRATCH OBJDUMP [TESTED]
set -euo pipefail
source="$1" scratch="$2" objdump="$3" tested="${4:-}"
system_imports="$source/tests/win32/system_imports.sh"
# A release is made from a commit: a tree unpacked from the source tarball
# has none to clone.
if ! git -C "$source" rev-parse --verify -q HEAD >/dev/null 2>&1; then
  echo "not a git checkout: no commit to release"
  exit 77
fi
export LC_ALL=C.UTF-8
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
rm -rf "$scratch"
mkdir -p "$scratch/one" "$scratch/another/place"
trap 'rm -rf "$scratch"' EXIT
from=()
if [ -n "$tested" ] && [ -z "$(git -C "$source" status --porcelain --untracked-files=no)" ]; then
  from=(--windows-build="$tested")
fi
# The release builds take only idle CPU and disk: beside them the Windows
# suite's real-window tests run.
release() { # clone folder [release.sh argument...]
  git clone -q --no-hardlinks "$source" "$1"
  (cd "$1" && chrt --idle 0 ionice -c 3 tools/release.sh --windows-only "${@:2}") >"$1.log" 2>&1 || {
    cat "$1.log"
    exit 1
  }
}
release "$scratch/one/k52"
release "$scratch/another/place/k52-b" "${from[@]}"
a="$scratch/one/k52/dist" b="$scratch/another/place/k52-b/dist"
if ! cmp "$a/SHA256SUMS" "$b/SHA256SUMS"; then
  diff "$a/SHA256SUMS" "$b/SHA256SUMS" || true
  for f in "$a"/*; do
    name="$(basename "$f")"
    cmp -l "$f" "$b/$name" 2>/dev/null | head -5 | sed "s|^|$name: |" || true
  done
  exit 1
fi
for name in $(cut -d' ' -f3 "$a/SHA256SUMS"); do
  case "$name" in
    K52ShuttleNavigate-*-windows-x64.zip|K52ShuttleNavigate-*-windows-x64.msi|k52shuttlenavigate-*.tar.gz) ;;
    *) echo "FAIL: unexpected file in the release: $name"; exit 1 ;;
  esac
done
[ "$(wc -l <"$a/SHA256SUMS")" = 3 ] || { echo "FAIL: SHA256SUMS lists $(wc -l <"$a/SHA256SUMS") files, not 3"; exit 1; }
tail -n 1 "$scratch/one/k52.log" | grep -q 'UNSIGNED' || { echo "FAIL: the unsigned release does not say so last"; exit 1; }
(cd "$a" && sha256sum -c SHA256SUMS)
# The release's programs are whole: they import only what Windows carries.
/usr/bin/python3 -m zipfile -e "$a"/K52ShuttleNavigate-*-windows-x64.zip "$scratch/unzipped"
"$system_imports" "$objdump" "$scratch/unzipped/K52ShuttleNavigate.exe" "$scratch/unzipped/k52shuttle-sim.exe"
# Their version, and the installer's and the files' names, are the clone's.
/usr/bin/python3 "$scratch/one/k52/tests/release/version_test.py" --source "$scratch/one/k52" \
  --program "$scratch/unzipped/K52ShuttleNavigate.exe" \
  --msi "$(ls "$a"/K52ShuttleNavigate-*-windows-x64.msi)" --zip "$(ls "$a"/K52ShuttleNavigate-*-windows-x64.zip)" \
  >"$scratch/version.log" 2>&1 || { cat "$scratch/version.log"; exit 1; }
# The second clone's release again, from its build folders, signed with a
# throwaway certificate:
# both programs in the zip and the installer verify, and the last line says
# it is signed.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$scratch/key.pem" -out "$scratch/cert.pem" -days 2 \
  -subj "/CN=K52ShuttleNavigate test signer" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
b_tree="$scratch/another/place/k52-b"
(cd "$b_tree" && K52_SIGN_CERT="$scratch/cert.pem" K52_SIGN_KEY="$scratch/key.pem" \
  tools/release.sh --windows-only --reuse-build "${from[@]}") >"$b_tree.signed.log" 2>&1 || { cat "$b_tree.signed.log"; exit 1; }
tail -n 1 "$b_tree.signed.log" | grep -q '^Release .*, signed with ' || { echo "FAIL: the signed release does not say so last"; exit 1; }
rm -rf "$scratch/signed" && /usr/bin/python3 -m zipfile -e "$b"/K52ShuttleNavigate-*-windows-x64.zip "$scratch/signed"
for f in "$scratch/signed/K52ShuttleNavigate.exe" "$scratch/signed/k52shuttle-sim.exe" "$b"/K52ShuttleNavigate-*-windows-x64.msi; do
  osslsigncode verify -CAfile "$scratch/cert.pem" -in "$f" >"$scratch/verify.log" 2>&1 \
    || { echo "FAIL: $(basename "$f") of the signed release does not verify"; cat "$scratch/verify.log"; exit 1; }
done
(cd "$b" && sha256sum -c --quiet SHA256SUMS) || { echo "FAIL: the signed release's SHA256SUMS"; exit 1; }
cat "$a/SHA256SUMS"
