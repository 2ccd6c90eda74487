# cmake -DLIBRARY=<SimConnect.dll> -DPREFIX=<wine prefix> -DLAYOUT=<assembly|system|none>
#       [-DVERSIONS=<version;...>] -P InstallStandInSimConnect.cmake
# Installs our stand-in SimConnect.dll into a private Wine prefix where Kadrel finds the
# simulator's client library:
#  - assembly: the 32-bit library as the side-by-side assembly that the simulator's
#    installer registers, of each of VERSIONS (by default the one Kadrel's 32-bit manifest
#    names, the first FSX release's: how pilots have it);
#  - system: the 64-bit library in the system folder, one of the default DLL folders (the
#    64-bit build's manifest names no assembly);
#  - none: nowhere; any stand-in installed before, of any version, is removed.
# Whatever stand-in was installed before is removed first, so that only what is asked for
# is there. Used by the tests' fixture, scripts/run.sh and the benchmarks.
set(windows "${PREFIX}/drive_c/windows")
if(NOT EXISTS "${windows}/system32")
  message(FATAL_ERROR "No booted Wine prefix at ${PREFIX} (start_wine boots it)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/StandInAssembly.cmake)
set(store "${windows}/winsxs")
if(NOT LAYOUT MATCHES "^(assembly|system|none)$")
  message(FATAL_ERROR "LAYOUT must be assembly, system or none, not '${LAYOUT}'")
endif()

# Our earlier installs: every assembly folder of the stand-in's key and rest, its manifest
# (also one a test left renamed aside), and the system folder's copy.
file(GLOB earlier LIST_DIRECTORIES true
  "${store}/${KADREL_SIMCONNECT_ASSEMBLY_KEY}_*_${KADREL_SIMCONNECT_ASSEMBLY_REST}"
  "${store}/manifests/${KADREL_SIMCONNECT_ASSEMBLY_KEY}_*_${KADREL_SIMCONNECT_ASSEMBLY_REST}.manifest*")
list(APPEND earlier "${windows}/system32/SimConnect.dll")
file(REMOVE_RECURSE ${earlier})

if(LAYOUT STREQUAL "assembly")
  if(NOT VERSIONS)
    set(VERSIONS ${KADREL_SIMCONNECT_ASSEMBLY_VERSION})
  endif()
  foreach(version IN LISTS VERSIONS)
    kadrel_simconnect_assembly(${version} folder identity)
    file(MAKE_DIRECTORY "${store}/manifests" "${store}/${folder}")
    file(COPY_FILE "${LIBRARY}" "${store}/${folder}/SimConnect.dll")
    file(WRITE "${store}/manifests/${folder}.manifest"
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
      "  <assemblyIdentity ${identity}/>\n"
      "  <file name=\"SimConnect.dll\"/>\n"
      "</assembly>\n")
  endforeach()
elseif(LAYOUT STREQUAL "system")
  file(COPY_FILE "${LIBRARY}" "${windows}/system32/SimConnect.dll")
endif()
