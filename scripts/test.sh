#!/usr/bin/env bash
# Builds Kadrel for 32-bit and 64-bit Windows, builds the portable support code natively
# (with sanitizers, and its fuzz targets with clang), and runs every test. The Windows test
# suite runs on the 32-bit build, the one pilots run, under the Wine 10 root that
# scripts/wine10-root.sh prepares (its WoW64 mode runs 32-bit programs on this kernel), on a
# virtual display; the 64-bit build is built and given a short end-to-end run under this
# machine's own Wine. Fails when anything fails to build or no test runs.
#
# The Windows tests mostly wait on windows and the simulator's clock, so the native and fuzz
# trees are built and tested meanwhile, at the lowest priority: Wine has the processor
# whenever it needs it, the portable trees the rest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KADREL_BUILD_DIR:-$root/build}
build=$(mkdir -p "$build" && cd "$build" && pwd)  # WINEPREFIX must be absolute
export KADREL_BUILD_DIR=$build                    # the Wine 10 root shares it
jobs=$(nproc)

"$root/scripts/setup.sh"
# Made once (a few minutes) and reused; before the builds, so that a failure shows early.
"$root/scripts/wine10-root.sh" >/dev/null

configure_tree() {  # configure_tree NAME CMAKE-ARGS...
  local dir="$build/$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

ctest_options=(--output-on-failure --no-tests=error --timeout 600)
run_ctest() {  # run_ctest TREE [CTEST-ARGS...]
  local tree=$1; shift
  ctest --test-dir "$build/$tree" "${ctest_options[@]}" "$@"
}

windows_tests() {
  source "$root/scripts/wine-session.sh"
  trap stop_session EXIT
  start_xvfb

  # The 64-bit build: Kadrel.exe against the stand-in simulator under this machine's Wine.
  start_wine "$build/win64/wineprefix"
  # Without a window manager on the virtual display, Wine waits 2 s for every managed window
  # that is hidden or destroyed; unmanaged windows go at once, with the same geometry.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  local smoke_status=0
  run_ctest win64 -L smoke || smoke_status=$?
  wineserver -k >/dev/null 2>&1 || true

  # The 32-bit build, every Windows test, under Wine 10. The fault tests' small file
  # system is mounted before its server starts, so that the server sees it too.
  local full_disk
  full_disk=$(mktemp -d /tmp/kadrel-full-disk.XXXXXX)
  if mount -t tmpfs -o size=64k,mode=0777 kadrel-full-disk "$full_disk" 2>/dev/null; then
    export KADREL_FULL_DISK_MOUNT=$full_disk
    trap "stop_session; umount '$full_disk'; rmdir '$full_disk'" EXIT
  else
    rmdir "$full_disk"
  fi
  use_wine10
  start_wine "$build/win32/wineprefix"
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  run_ctest win32
  return "$smoke_status"
}

configure_tree win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
configure_tree win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake"
configure_tree native -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DKADREL_SANITIZE=ON
configure_tree fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKADREL_FUZZ=ON
cmake --build "$build/win32" -j "$jobs"
# The 64-bit tree: every program (the code stays clean for 64-bit pointers) and the one
# test program of its end-to-end run.
cmake --build "$build/win64" -j "$jobs" --target Kadrel KadrelRapport StandInSimulator \
  standin_simconnect simlink_tests

windows_log="$build/windows-tests.log"
windows_tests >"$windows_log" 2>&1 &
windows_pid=$!
trap 'kill "$windows_pid" 2>/dev/null || true' EXIT

# Native: the portable support code under sanitizers, then short fuzzing runs.
portable_status=0
(
  for tree in native fuzz; do
    nice -n 19 cmake --build "$build/$tree" -j "$jobs" &&
      nice -n 19 ctest --test-dir "$build/$tree" "${ctest_options[@]}" -j "$jobs" || exit
  done
) || portable_status=$?

windows_status=0
wait "$windows_pid" || windows_status=$?
trap - EXIT
cat "$windows_log"
if ((portable_status != 0)); then
  echo "test.sh: the native or fuzz tree failed (above)" >&2
  exit "$portable_status"
fi
exit "$windows_status"
