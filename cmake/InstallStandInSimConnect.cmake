# cmake -DLIBRARY=<SimConnect.dll> -DPREFIX=<wine prefix> -DLAYOUT=<assembly|system>
#       -P InstallStandInSimConnect.cmake
# Installs our stand-in SimConnect.dll into a private Wine prefix where Kadrel finds the
# simulator's client library:
#  - assembly: the 32-bit library as the side-by-side assembly that the simulator's
#    installer registers and Kadrel's 32-bit manifest names (how pilots have it);
#  - system: the 64-bit library in the system folder, one of the default DLL folders (the
#    64-bit build's manifest names no assembly).
# Used by the tests' fixture, scripts/run.sh and the benchmarks.
set(windows "${PREFIX}/drive_c/windows")
if(NOT EXISTS "${windows}/system32")
  message(FATAL_ERROR "No booted Wine prefix at ${PREFIX} (start_wine boots it)")
endif()
if(LAYOUT STREQUAL "assembly")
  include(${CMAKE_CURRENT_LIST_DIR}/StandInAssembly.cmake)
  set(store "${windows}/winsxs")
  file(MAKE_DIRECTORY "${store}/manifests" "${store}/${KADREL_SIMCONNECT_ASSEMBLY_FOLDER}")
  file(COPY_FILE "${LIBRARY}" "${store}/${KADREL_SIMCONNECT_ASSEMBLY_FOLDER}/SimConnect.dll")
  file(WRITE "${store}/manifests/${KADREL_SIMCONNECT_ASSEMBLY_FOLDER}.manifest"
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
    "  <assemblyIdentity ${KADREL_SIMCONNECT_ASSEMBLY_IDENTITY}/>\n"
    "  <file name=\"SimConnect.dll\"/>\n"
    "</assembly>\n")
elseif(LAYOUT STREQUAL "system")
  file(COPY_FILE "${LIBRARY}" "${windows}/system32/SimConnect.dll")
else()
  message(FATAL_ERROR "LAYOUT must be assembly or system, not '${LAYOUT}'")
endif()
