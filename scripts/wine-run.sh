#!/bin/sh
# Runs a Windows program under Wine with the build's private prefix.
# CMake uses this as the emulator for the 64-bit build's programs.
: "${WINEPREFIX:?WINEPREFIX must name the build folder's private Wine prefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine names files in the locale's character set: a UTF-8 one, whatever the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
exec wine "$@"
