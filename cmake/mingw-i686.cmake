# Cross-compiling for 32-bit Windows with MinGW-w64: the release build.
# Its programs run under the Wine 10 root (scripts/wine10-root.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KADREL_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
