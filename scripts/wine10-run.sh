#!/bin/sh
# Runs a Windows program under the Wine 10 root (scripts/wine10-root.sh) with the build's
# private prefix. CMake uses this as the emulator for the 32-bit build's programs: that
# Wine runs 32-bit programs in its WoW64 mode, as 64-bit Windows does.
: "${WINEPREFIX:?WINEPREFIX must name the build folder's private Wine prefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine names files in the locale's character set: a UTF-8 one, whatever the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
exec "$(dirname "$0")/wine10-enter.sh" wine "$@"
