# Shared part of the two MinGW-w64 toolchain files.
# The posix thread model: the win32 one lacks std::mutex, which GoogleTest needs. Linked
# statically, so the programs still need no MinGW DLL.
set(CMAKE_C_COMPILER ${KADREL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KADREL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KADREL_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KADREL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Test programs and Kadrel.exe itself run through a wrapper (private prefix, quiet Wine):
# the 64-bit ones under this machine's Wine, the 32-bit ones under the Wine 10 root, whose
# WoW64 mode runs them on this kernel.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine10-run.sh)
endif()
# Line tables only in the usual build: enough for a backtrace to name file and line, and
# a quarter quicker to compile than full debug information for the many test programs.
# The rig finds the meter's variables through the COFF symbol table, which does not
# depend on it; the release package is stripped anyway.
# (A cache entry: the compiler's defaults would otherwise add a full -g after it.)
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "C flags of RelWithDebInfo")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "C++ flags of RelWithDebInfo")
