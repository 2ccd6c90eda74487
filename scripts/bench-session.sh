# Sourced by bench.sh and endurance.sh: the 64-bit build of the programs they run, and the
# Wine session they run in, made as test.sh makes it for the tests.
#   bench_build TARGET...   installs what is missing, configures build/win64, builds them
#   bench_session           a virtual display wider than usual, the build's private prefix (its absolute path),
#                           no managed windows, the stand-in SimConnect.dll in its system
#                           folder; stopped on exit
# Sets root, build and tree (build/win64) for the caller.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KADREL_BUILD_DIR:-$root/build}
build=$(mkdir -p "$build" && cd "$build" && pwd)  # WINEPREFIX must be absolute
tree=$build/win64

bench_build() {
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
  cmake --build "$tree" --target Kadrel StandInSimulator standin_simconnect "$@"
}

bench_session() {
  source "$root/scripts/wine-session.sh"
  trap stop_session EXIT
  start_xvfb 1920x1200x24  # wide enough for the window at 1,600 pixels
  start_wine "$tree/wineprefix"
  # Without a window manager, Wine would wait 2 s for every managed window hidden or gone.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  cmake -DLIBRARY="$tree/simulator/SimConnect.dll" -DPREFIX="$WINEPREFIX" \
    -P "$root/cmake/InstallStandInSimConnect.cmake"
}
