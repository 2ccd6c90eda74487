#!/bin/sh
# Runs a Windows program under Wine with the build's private prefix.
# CMake uses this as the emulator for the 64-bit build's programs.
: "${WINEPREFIX:?WINEPREFIX must name the build folder's private Wine prefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
