#!/bin/sh
# Runs a Windows program under the Wine 10 root (scripts/wine10-root.sh) with the build's
# private prefix. CMake uses this as the emulator for the 32-bit build's programs: that
# Wine runs 32-bit programs in its WoW64 mode, as 64-bit Windows does.
: "${WINEPREFIX:?WINEPREFIX must name the build folder's private Wine prefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
exec "$(dirname "$0")/wine10-enter.sh" wine "$@"
