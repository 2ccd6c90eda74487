#!/usr/bin/env bash
# Makes the README's picture from the real program: the 64-bit Kadrel.exe measuring the
# stand-in simulator's demo (simulator/scenarios/demo.txt) on a virtual display, with two
# marks placed by mouse clicks as a user would, shot after some forty seconds of chart
# (steady rate, a rise, irregular frames, a fall, a pause). Starts from fresh settings, so
# the window has its first-run size and options. Writes docs/kadrel-main.png; run it again
# whenever the window changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KADREL_BUILD_DIR:-$root/build}
tree=$build/win64

"$root/scripts/setup.sh" xdotool  # clicks on the window

cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$tree" --target Kadrel StandInSimulator standin_simconnect

source "$root/scripts/wine-session.sh"
simulator_pid="" kadrel_pid=""
frame_key='HKCU\Software\Wine\AppDefaults\Kadrel.exe\X11 Driver'
finish() {
  # Kadrel first, closed as a user would; then the simulator; then Wine and the display.
  for pid in $kadrel_pid $simulator_pid; do
    kill -0 "$pid" 2>/dev/null || continue
    image=$([[ $pid == "$kadrel_pid" ]] && echo Kadrel.exe || echo StandInSimulator.exe)
    wine taskkill /im "$image" >/dev/null 2>&1 || true
    for _ in $(seq 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.5
    done
    if kill -0 "$pid" 2>/dev/null; then wine taskkill /f /im "$image" >/dev/null 2>&1 || true; fi
    wait "$pid" 2>/dev/null || true
  done
  wine reg delete "$frame_key" /v Decorated /f >/dev/null 2>&1 || true
  stop_session
}
trap finish EXIT

# Always a virtual display, even beside a real one: the same picture on every machine.
start_xvfb
start_wine "$tree/wineprefix"
wine reg delete 'HKCU\Software\Vorn Soft\Kadrel' /f >/dev/null 2>&1 || true
# No window manager here: Wine draws the frame and caption itself (start_wine has told it
# not to wait for one, which would stall Kadrel for 2 s whenever a hint window hides).
wine reg add "$frame_key" /v Decorated /d N /f >/dev/null 2>&1

cmake -DLIBRARY="$tree/simulator/SimConnect.dll" -DPREFIX="$WINEPREFIX" -DLAYOUT=system \
  -P "$root/cmake/InstallStandInSimConnect.cmake"
wine "$tree/simulator/StandInSimulator.exe" --scenario "$root/simulator/scenarios/demo.txt" \
  --hidden >/dev/null 2>&1 </dev/null &
simulator_pid=$!
wine "$tree/meter/Kadrel.exe" >/dev/null 2>&1 </dev/null &
kadrel_pid=$!

# The main window, by its caption, which begins with the version.
# Searched again each second: a search fails outright when a window it looks at goes
# meanwhile, as Wine's short-lived windows do during start-up.
window=""
for _ in $(seq 60); do
  window=$(xdotool search --onlyvisible --name '^\(Kadrel v' 2>/dev/null | head -n 1) || true
  [[ -n $window ]] && break
  sleep 1
done
[[ -n $window ]] || { echo "screenshots.sh: Kadrel's window did not appear within a minute" >&2; exit 1; }

# "Marque" by the window's design: client area 442 x 176, the button's centre at (180, 143).
# Wine's frame has the same width on the left, right and bottom; the caption takes the rest.
read -r width height < <(xdotool getwindowgeometry --shell "$window" |
  awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w, h }')
border=$(((width - 442) / 2))
client_top=$((height - 176 - border))
mark() {
  xdotool mousemove --window "$window" $((border + 180)) $((client_top + 143)) click 1
  xdotool mousemove 0 0  # away again, so that no hint covers the chart
}

sleep 6    # connected, some seconds of steady rate
mark       # 1: before the pilot lightens the scenery
sleep 16
mark       # 2: before the scene gets busy
sleep 22   # the fall, then a pause (hatched)

mkdir -p "$root/docs"
import -window "$window" "$root/docs/kadrel-main.png"
echo "$root/docs/kadrel-main.png"
