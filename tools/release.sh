#!/usr/bin/env bash
# Makes a release of the last commit in dist/:
#   K52ShuttleNavigate-<v>-windows-x64.zip   the portable Windows programs
#   K52ShuttleNavigate-<v>-windows-x64.msi   the per-user Windows installer
#   k52shuttlenavigate_<v>-1_amd64.deb       the Debian package
#   k52shuttlenavigate-<v>.tar.gz            the source, from git
#   SHA256SUMS
# <v> is project(VERSION) of CMakeLists.txt. Installs what is missing, then
# builds afresh in build-release/. The same commit gives the same bytes
# wherever and whenever it is built: times come from SOURCE_DATE_EPOCH (the
# commit's), no build path reaches a binary.
# With K52_SIGN_CERT and K52_SIGN_KEY (PEM files) the .exe files and the
# .msi are Authenticode-signed (tools/release/sign.sh; K52_SIGN_TIMESTAMP_URL
# adds a time stamp). The last line says whether the release is signed.
#   tools/release.sh [--windows-only] [--reuse-build] [--windows-build=DIR]
#   (--windows-only: no .deb; --reuse-build: keep the build folders of an
#   earlier release of the same tree, which then only relinks what changed;
#   --windows-build=DIR: the Windows programs of DIR, a build of the
#   "windows" preset with K52_REPRODUCIBLE on, in place of a Windows build of
#   the release's own: the release test compares a release so made from the
#   Windows suites' build with one built afresh)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
windows_only=0
reuse_build=0
windows_build=""
for arg in "$@"; do
  case "$arg" in
    --windows-only) windows_only=1 ;;
    --reuse-build) reuse_build=1 ;;
    --windows-build=?*) windows_build="$(cd "${arg#--windows-build=}" && pwd)" ;;
    *) echo "usage: tools/release.sh [--windows-only] [--reuse-build] [--windows-build=DIR]" >&2; exit 2 ;;
  esac
done

tools/install-deps.sh
export LC_ALL=C.UTF-8 TZ=UTC
if ! git diff --quiet HEAD --; then
  echo "release.sh: the tree has changes that are not committed; a release is made from a commit" >&2
  exit 1
fi
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
python=/usr/bin/python3
work="$root/build-release"
dist="$root/dist"
if [ "$reuse_build" = 1 ]; then
  rm -rf "$work/stage" "$work/deb" "$dist"
else
  rm -rf "$work" "$dist"
fi
mkdir -p "$work/stage" "$dist"

# The release builds, inside the tree: no tests, no benchmarks, no path of
# the tree and no link time in a binary (K52_REPRODUCIBLE). The presets' own
# compiler and linker flags stay as they are.
common=(-DK52_BUILD_TESTS=OFF -DK52_BUILD_BENCH=OFF -DK52_REPRODUCIBLE=ON)
WINDOWS_CMAKE_OPTIONS=(--preset windows -B "$work/windows" "${common[@]}")
# The package's build: the "package" preset (settings in each user's folder,
# Debian's hardening flags), reproducible; cpack -G DEB runs in it.
DEB_CMAKE_OPTIONS=(--preset package -B "$work/linux" "${common[@]}")

if [ -z "$windows_build" ]; then
  windows_build="$work/windows"
  cmake "${WINDOWS_CMAKE_OPTIONS[@]}" >"$work/windows-configure.log"
  cmake --build "$windows_build" >"$work/windows-build.log"
elif ! grep -qx 'K52_REPRODUCIBLE:BOOL=ON' "$windows_build/CMakeCache.txt"; then
  echo "release.sh: $windows_build is not a reproducible Windows build (K52_REPRODUCIBLE)" >&2
  exit 1
fi
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows_build/CMakeCache.txt")"
[ -n "$version" ] || { echo "release.sh: no project version in the Windows build" >&2; exit 1; }
echo "K52ShuttleNavigate $version, from commit $(git rev-parse --short HEAD)"

signed=0
if [ -n "${K52_SIGN_CERT:-}" ] && [ -n "${K52_SIGN_KEY:-}" ]; then
  signed=1
fi
stage="$work/stage"
cp "$windows_build/bin/K52ShuttleNavigate.exe" "$windows_build/bin/k52shuttle-sim.exe" "$stage/"
[ "$signed" = 0 ] || tools/release/sign.sh "$stage/K52ShuttleNavigate.exe" "$stage/k52shuttle-sim.exe"

name="K52ShuttleNavigate-$version-windows-x64"
"$python" tools/release/make_zip.py --version "$version" --bin "$stage" \
  --readme res/release/README.txt --license LICENSE --out "$dist/$name.zip"
"$python" tools/release/make_msi.py --version "$version" --bin "$stage" \
  --icon "$windows_build/res/icon/program_icon.ico" --license LICENSE --out "$dist/$name.msi" >/dev/null
[ "$signed" = 0 ] || tools/release/sign.sh "$dist/$name.msi"

if [ "$windows_only" = 0 ]; then
  cmake "${DEB_CMAKE_OPTIONS[@]}" >"$work/linux-configure.log"
  cmake --build "$work/linux" >"$work/linux-build.log"
  (cd "$work/linux" && cpack -G DEB -B "$work/deb" >"$work/deb.log" 2>&1) || { cat "$work/deb.log" >&2; exit 1; }
  cp "$work/deb/"k52shuttlenavigate_"$version"-*.deb "$dist/"
fi

# git archive stamps every member with the commit's time; gzip -n adds no
# name or time of its own.
git archive --format=tar --prefix="k52shuttlenavigate-$version/" HEAD | gzip -9n >"$dist/k52shuttlenavigate-$version.tar.gz"

(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
(cd "$dist" && ls -l --time-style=+ | tail -n +2 | awk '{print "  " $5 "\t" $6}')
if [ "$signed" = 1 ]; then
  echo "Release $version in dist/, signed with $(openssl x509 -in "$K52_SIGN_CERT" -noout -subject)."
else
  echo "Release $version in dist/, UNSIGNED: set K52_SIGN_CERT and K52_SIGN_KEY to sign it."
fi
