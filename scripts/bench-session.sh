# Sourced by bench.sh and endurance.sh: the 32-bit build of the programs they run (the one
# pilots run), and the Wine 10 session they run in, made as test.sh makes it for the tests.
# With bench_bits=64 set before sourcing: the 64-bit build (build/win64) under this
# machine's own Wine instead, for a machine whose kernel runs no 32-bit code.
#   bench_build TARGET...   installs what is missing, configures build/win32, builds them
#   bench_session [TRACE]   a virtual display wider than usual, the build's private prefix
#                           (its absolute path) under the Wine 10 root, no managed windows,
#                           the stand-in SimConnect.dll installed as the simulator's
#                           side-by-side assembly (the 64-bit one in the system folder, its
#                           build's manifest naming no assembly); stopped on exit. With TRACE, the Wine
#                           server writes a line for every request and reply (-d1) to that
#                           file, for the benchmark that counts them
# Sets root, build and tree (build/win32 or build/win64) for the caller.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KADREL_BUILD_DIR:-$root/build}
build=$(mkdir -p "$build" && cd "$build" && pwd)  # WINEPREFIX must be absolute
export KADREL_BUILD_DIR=$build                    # the Wine 10 root shares it
bench_bits=${bench_bits:-32}
if [[ $bench_bits == 64 ]]; then
  tree=$build/win64 bench_toolchain=$root/cmake/mingw-x86_64.cmake bench_layout=system
else
  tree=$build/win32 bench_toolchain=$root/cmake/mingw-i686.cmake bench_layout=assembly
fi

bench_build() {
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$bench_toolchain" >/dev/null
  cmake --build "$tree" --target Kadrel StandInSimulator standin_simconnect "$@"
}

bench_session() {
  source "$root/scripts/wine-session.sh"
  trap stop_session EXIT
  start_xvfb 1920x1200x24  # wide enough for the window at 1,600 pixels
  [[ $bench_bits == 64 ]] || use_wine10
  if [[ -n ${1:-} ]]; then
    # Started first, in the foreground of a background job so that its error output stays
    # the file's; start_wine's own start then finds it running. The prefix is made before,
    # by a server of its own that ends.
    make_prefix "$tree/wineprefix"
    wineserver -f -p -d1 2>"$1" </dev/null >/dev/null &
    for _ in $(seq 100); do
      grep -q '^wineserver: starting' "$1" 2>/dev/null && break
      sleep 0.1
    done
  fi
  start_wine "$tree/wineprefix"
  cmake -DLIBRARY="$tree/simulator/SimConnect.dll" -DPREFIX="$WINEPREFIX" -DLAYOUT=$bench_layout \
    -P "$root/cmake/InstallStandInSimConnect.cmake"
}
