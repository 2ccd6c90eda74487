#!/usr/bin/env bash
# Builds Kadrel for 32-bit and 64-bit Windows, builds the portable support code natively
# (with sanitizers, and its fuzz targets with clang), and runs every test. The Windows test
# suite runs on the 32-bit build, the one pilots run, under the Wine 10 root that
# scripts/wine10-root.sh prepares (its WoW64 mode runs 32-bit programs without 32-bit Linux
# libraries), on a virtual display; where this kernel runs no 32-bit code at all, Wine 10
# runs in an emulated machine (scripts/wine10-vm.sh), and the few tests that hold the
# machine to a speed run on the 64-bit build instead. The 64-bit build is built and given a
# short end-to-end run under this machine's own Wine. Fails when anything fails to build or
# no test runs.
#
# Only the 32-bit tree is built before any test starts. Its tests mostly wait on windows and
# the simulator's clock, so the 64-bit, native and fuzz trees are built meanwhile, at the
# lowest priority (Wine has the processor whenever it needs it, the builds the rest), and
# tested as soon as they are built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KADREL_BUILD_DIR:-$root/build}
build=$(mkdir -p "$build" && cd "$build" && pwd)  # WINEPREFIX must be absolute
export KADREL_BUILD_DIR=$build                    # the Wine 10 root shares it
jobs=$(nproc)

# Two tracked paths that differ only in case: a checkout on Windows or macOS keeps one.
"$root/scripts/check-path-case.sh"

"$root/scripts/setup.sh" --build-tools
# The rest of the tools and the Wine 10 root (made once, a few minutes; both mostly
# downloads) are installed while the 32-bit tree builds; the tests wait for them.
prepare_log="$build/prepare.log"
("$root/scripts/setup.sh" --test-tools && "$root/scripts/wine10-root.sh") >"$prepare_log" 2>&1 &
prepare_pid=$!
background=("$prepare_pid")
trap 'kill "${background[@]}" 2>/dev/null || true' EXIT

configure_tree() {  # configure_tree NAME CMAKE-ARGS...
  local dir="$build/$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

ctest_options=(--output-on-failure --no-tests=error --timeout 600)
run_ctest() {  # run_ctest TREE [CTEST-ARGS...]
  local tree=$1; shift
  ctest --test-dir "$build/$tree" "${ctest_options[@]}" "$@"
}

# The tests labelled speed hold the machine to a speed (a steady frame rate, a thousand frames
# a second, a minute at 200 reports a second). They run with the rest on the 32-bit build,
# unless this kernel runs no 32-bit code: then the 32-bit build's tests run in an emulated
# machine, many times slower and unsteady, and these run on the 64-bit build under this
# machine's Wine instead, once the emulated machine has ended.
source "$root/scripts/wine-session.sh"
speed_tree=win32
wine10_runs_here || speed_tree=win64

# Kadrel.exe and every Windows test on the 32-bit build, under Wine 10: here, or in an
# emulated machine where this kernel runs no 32-bit code. The fault tests' small file system
# is mounted where Wine runs, in the build tree, before the server starts, so that the server
# sees it too.
win32_tests() {
  local full_disk mount_it=()
  full_disk=$(mktemp -d "$build/win32/full-disk.XXXXXX")
  trap "stop_session; { umount '$full_disk'; rmdir '$full_disk'; } 2>/dev/null || true" EXIT
  set -E  # whatever step fails says so in the log
  trap 'echo "test.sh: the 32-bit session stopped at: $BASH_COMMAND (status $?)" >&2' ERR
  start_xvfb
  use_wine10
  wine10_where_32bit_runs
  [[ -n ${KADREL_WINE10_VM:-} ]] && mount_it=("$root/scripts/wine10-enter.sh")
  if "${mount_it[@]}" mount -t tmpfs -o size=64k,mode=0777 kadrel-full-disk "$full_disk" \
    >/dev/null 2>&1; then
    export KADREL_FULL_DISK_MOUNT=$full_disk
  fi
  start_wine "$build/win32/wineprefix"
  local answer
  if ! answer=$(wine "$build/win32/tests/support_core/support_core_tests.exe" \
    --gtest_list_tests 2>&1); then
    echo "test.sh: Wine 10 runs no 32-bit program here; the 32-bit build's tests cannot run." \
      "Wine said:" >&2
    tail -n 20 <<<"$answer" >&2
    [[ -n ${KADREL_WINE10_VM:-} ]] && wine10_vm_report >&2
    return 1
  fi
  if [[ $speed_tree == win32 ]]; then
    run_ctest win32
  else
    run_ctest win32 -LE speed --timeout 1200  # every program many times slower
  fi
}

# The 64-bit build under this machine's Wine (win64_tests CTEST-ARGS...): Kadrel.exe against
# the stand-in simulator, and the tests labelled speed when they are not run on the 32-bit one.
win64_tests() {
  trap stop_session EXIT
  start_xvfb
  start_wine "$build/win64/wineprefix"
  run_ctest win64 "$@"
}

configure_tree win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
configure_tree win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake"
cmake --build "$build/win32" -j "$jobs"
if ! wait "$prepare_pid"; then
  cat "$prepare_log" >&2
  echo "test.sh: the test tools or the Wine 10 root could not be installed (above)" >&2
  exit 1
fi
configure_tree native -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DKADREL_SANITIZE=ON
configure_tree fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKADREL_FUZZ=ON

# The Windows tests mostly wait on windows and the simulator's clock: the other trees are
# built and tested meanwhile, their builds at the lowest priority.
win32_log="$build/windows-tests.log"
(win32_tests) >"$win32_log" 2>&1 &
win32_pid=$!
background+=("$win32_pid")

# The 64-bit tree: every program (the code stays clean for 64-bit pointers) and the one test
# program of its end-to-end run (and those of the tests labelled speed, when they run there);
# then the portable code under sanitizers and short fuzzing.
win64_targets=(Kadrel KadrelRapport StandInSimulator standin_simconnect simlink_tests)
[[ $speed_tree == win64 ]] && win64_targets+=(speed_bound_tests)
others_status=0
(
  nice -n 19 cmake --build "$build/win64" -j "$jobs" --target "${win64_targets[@]}" &&
    (win64_tests -L smoke) || exit
  for tree in native fuzz; do
    nice -n 19 cmake --build "$build/$tree" -j "$jobs" &&
      nice -n 19 ctest --test-dir "$build/$tree" "${ctest_options[@]}" -j "$jobs" || exit
  done
) || others_status=$?

win32_status=0
wait "$win32_pid" || win32_status=$?
trap - EXIT
echo "=== Windows tests, 32-bit build, Wine 10"
cat "$win32_log"
speed_status=0
if [[ $speed_tree == win64 ]]; then
  echo "=== Windows tests labelled speed, 64-bit build, this machine's Wine"
  (win64_tests -L speed) || speed_status=$?
fi
if ((others_status != 0)); then
  echo "test.sh: the 64-bit, native or fuzz tree failed (above)" >&2
  exit "$others_status"
fi
((win32_status != 0)) && exit "$win32_status"
exit "$speed_status"
