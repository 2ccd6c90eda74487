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
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  # Test programs and Kadrel.exe itself run through this wrapper (private prefix, quiet Wine).
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
endif()
