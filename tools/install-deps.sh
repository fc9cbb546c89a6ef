#!/usr/bin/env bash
# Installs from Debian's packages what a build needs. Packages already present
# are not asked for again, so a second run costs a dpkg query and nothing more.
#   tools/install-deps.sh          everything: the build, the tests, the
#                                  benchmarks, the package and the Windows build
#   tools/install-deps.sh run      only what building and starting the program
#                                  takes (./tools/run.sh)
#   tools/install-deps.sh --print [run]   names the packages, installs nothing
set -euo pipefail

# The program alone: a compiler, CMake and Ninja, Python for the icon drawn at
# build time, Qt 6 Widgets with its X and Wayland platform plugins, the XCB
# headers (the window asks the X window manager directly) and the Japanese
# font the dialogs are drawn in.
run_packages=(
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev libgl-dev libxcb1-dev qt6-wayland
  fonts-ipafont-gothic fontconfig tzdata
)

# Everything else: the tests, benchmarks, package checks and Windows build.
packages=(
  build-essential cmake ninja-build pkg-config python3
  clang libclang-rt-14-dev llvm
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  fonts-ipafont-gothic fontconfig tzdata
  xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick libx11-dev
  qt6-wayland weston
  binutils-mingw-w64-x86-64 desktop-file-utils
  dpkg-dev file lintian appstream
  man-db
  g++-mingw-w64-x86-64-posix wine64
  util-linux
  wixl msitools python3-olefile osslsigncode openssl gzip git
  clang-format-14
  dbus-daemon dbus-bin dunst libfaketime
)

print=false
if [ "${1:-}" = --print ]; then
  print=true
  shift
fi
case "${1:-all}" in
  run) wanted=("${run_packages[@]}") ;;
  all) wanted=("${run_packages[@]}" "${packages[@]}") ;;
  *) echo "usage: $0 [--print] [run|all]" >&2; exit 2 ;;
esac
# Each package once, in the order of the lists.
unique=()
declare -A listed=()
for p in "${wanted[@]}"; do
  [ -n "${listed[$p]:-}" ] || unique+=("$p")
  listed[$p]=1
done
if $print; then
  printf '%s\n' "${unique[@]}"
  exit 0
fi

missing=()
for p in "${unique[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
