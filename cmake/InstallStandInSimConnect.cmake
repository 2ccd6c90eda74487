# cmake -DLIBRARY=<SimConnect.dll> -DPREFIX=<wine prefix> -P InstallStandInSimConnect.cmake
# Installs our stand-in SimConnect.dll into the private Wine prefix's system folder, one of
# the default DLL folders where Kadrel looks for the simulator's client library (the
# prefix is 64-bit: its system32 holds 64-bit libraries). Used by the tests' fixture and
# by scripts/run.sh.
set(folder "${PREFIX}/drive_c/windows/system32")
if(NOT EXISTS "${folder}")
  message(FATAL_ERROR "No booted Wine prefix at ${PREFIX} (start_wine boots it)")
endif()
file(COPY_FILE "${LIBRARY}" "${folder}/SimConnect.dll")
