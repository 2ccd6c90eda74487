#!/usr/bin/env bash
# Builds the 64-bit Kadrel and starts it under Wine with the build's private prefix, beside
# the stand-in simulator playing simulator/scenarios/demo.txt (our stand-in SimConnect.dll
# is installed in the prefix's system folder, where Kadrel looks for the simulator's).
# With a working display both run there until Kadrel's window is closed. Without one they
# run on a virtual display; a screenshot of Kadrel's window is saved to
# build/screenshots/kadrel.png, its path printed, and both are closed again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KADREL_BUILD_DIR:-$root/build}
tree=$build/win64

"$root/scripts/setup.sh"

cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$tree" --target Kadrel StandInSimulator standin_simconnect
exe=$tree/meter/Kadrel.exe
[[ -f $exe ]] || exe=$(find "$tree" -name Kadrel.exe -not -path '*/wineprefix/*' -print -quit)
[[ -n $exe ]] || { echo "run.sh: no Kadrel.exe in $tree" >&2; exit 1; }

simulator=$tree/simulator/StandInSimulator.exe
library=$tree/simulator/SimConnect.dll

source "$root/scripts/wine-session.sh"
trap stop_session EXIT

# The stand-in simulator, beside Kadrel (start_simulator [--hidden]). Stopped cleanly
# (WM_CLOSE: QUIT to its clients), by force when it does not end.
simulator_pid=""
start_simulator() {
  cmake -DLIBRARY="$library" -DPREFIX="$WINEPREFIX" -DLAYOUT=system \
    -P "$root/cmake/InstallStandInSimConnect.cmake"
  wine "$simulator" --scenario "$root/simulator/scenarios/demo.txt" "$@" >/dev/null 2>&1 </dev/null &
  simulator_pid=$!
}
stop_simulator() {
  [[ -n $simulator_pid ]] || return 0
  close_program StandInSimulator.exe "$simulator_pid" || true
  simulator_pid=""
}

# close_program IMAGE PID: closes a program as a user would (WM_CLOSE to its windows), so
# that it ends its work cleanly; stops it by force, and fails, when it has not ended
# within 10 seconds.
close_program() {
  wine taskkill /im "$1" >/dev/null 2>&1 || true
  for _ in $(seq 20); do
    kill -0 "$2" 2>/dev/null || break
    sleep 0.5
  done
  local status=0
  if kill -0 "$2" 2>/dev/null; then
    echo "run.sh: $1 did not close within 10 seconds; stopping it" >&2
    wine taskkill /f /im "$1" >/dev/null 2>&1 || true
    status=1
  fi
  wait "$2" 2>/dev/null || true
  return $status
}

# The virtual display has no window manager to draw title bars, so for the screenshot Wine
# draws Kadrel's frame itself (caption with the version included). A per-program setting
# of the prefix, removed again afterwards so that a real desktop decorates as usual.
frame_key='HKCU\Software\Wine\AppDefaults\Kadrel.exe\X11 Driver'
wine_draws_frame() { wine reg add "$frame_key" /v Decorated /d N /f >/dev/null 2>&1; }
desktop_draws_frame() { wine reg delete "$frame_key" /v Decorated /f >/dev/null 2>&1 || true; }

if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
  start_wine "$tree/wineprefix"
  trap 'stop_simulator; stop_session' EXIT
  desktop_draws_frame
  start_simulator
  echo "run.sh: Kadrel and the stand-in simulator run on $DISPLAY; close Kadrel's window to end."
  wine "$exe"
  exit
fi

# --- No display: a virtual one, and a screenshot as the proof of life.
start_xvfb
start_wine "$tree/wineprefix"
wine_draws_frame
trap 'stop_simulator; desktop_draws_frame; stop_session' EXIT
start_simulator --hidden  # nobody sees it here; it must not cover Kadrel's window
wine "$exe" >/dev/null 2>&1 </dev/null &
kadrel_pid=$!

# Kadrel's main window: its caption, which begins with the version, or else a window of
# the class Wine gives Kadrel.exe's windows.
find_main_window() {
  xwininfo -root -tree 2>/dev/null |
    grep -iE '"\(Kadrel v|\("kadrel\.exe" "kadrel\.exe"\)' |
    while read -r id _; do
      # Wine keeps some windows unmapped; only a viewable one is the shown main window.
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        echo "$id"
        break
      fi
    done || true  # no such window yet
}

window=""
deadline=$((SECONDS + 30))
while ((SECONDS < deadline)); do
  window=$(find_main_window)
  [[ -n $window ]] && break
  if ! kill -0 "$kadrel_pid" 2>/dev/null; then
    wait "$kadrel_pid" && status=0 || status=$?
    echo "run.sh: Kadrel ended (exit status $status) before its window appeared" >&2
    exit 1
  fi
  sleep 0.5
done
if [[ -z $window ]]; then
  echo "run.sh: Kadrel's window did not appear within 30 seconds" >&2
  exit 1
fi

sleep 5  # let it connect to the simulator, draw a few seconds of chart, and paint
mkdir -p "$build/screenshots"
shot=$build/screenshots/kadrel.png
import -window "$window" "$shot"
echo "$shot"

# Closed as a user would, so that it stores its settings.
close_program Kadrel.exe "$kadrel_pid" || exit 1
