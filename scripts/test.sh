#!/usr/bin/env bash
# Builds Kadrel for 64-bit and 32-bit Windows, builds the portable support code natively
# (with sanitizers, and its fuzz targets with clang), and runs every test: the Windows tests
# under Wine on a virtual display. Fails when anything fails to build or no test runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KADREL_BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/scripts/setup.sh"

build_tree() {  # build_tree NAME CMAKE-ARGS...
  local dir="$build/$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build_tree win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake"
build_tree win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
build_tree native -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DKADREL_SANITIZE=ON
build_tree fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKADREL_FUZZ=ON

run_ctest() {
  ctest --test-dir "$build/$1" --output-on-failure --no-tests=error --timeout 600
}

# Native: the portable support code under sanitizers, then short fuzzing runs.
run_ctest native
run_ctest fuzz
# The release build is checked, not run: this machine's Wine runs 64-bit programs only.
run_ctest win32

source "$root/scripts/wine-session.sh"
trap stop_session EXIT
start_xvfb
start_wine "$build/win64/wineprefix"
# Without a window manager on the virtual display, Wine waits 2 s for every managed window
# that is hidden or destroyed; unmanaged windows go at once, with the same geometry.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
run_ctest win64
