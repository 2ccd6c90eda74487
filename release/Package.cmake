# The package a pilot downloads: Kadrel-<version>-win32.zip, to unzip anywhere, holding the
# two programs, the French user guide and the licence (the stand-in simulator and its
# library are for tests only and never go in). The version is the project's, as everywhere.
# Included by the top CMakeLists.txt once every program's target exists, and before the
# tests, which check the package (tests/release).
#
#   scripts/package.sh      # or, in a configured Windows build tree: cpack
#   cmake --install <tree> --prefix <folder> --strip   # the same files, unzipped

# --- The texts: kept here as UTF-8 with LF line ends, shipped as Windows-1252 with CR LF.
set(KADREL_RELEASE_TEXTS LISEZMOI.txt LICENCE.txt)
set(KADREL_RELEASE_TEXT_DIR ${CMAKE_BINARY_DIR}/release)
set(windows_texts "")
foreach(name IN LISTS KADREL_RELEASE_TEXTS)
  set(output ${KADREL_RELEASE_TEXT_DIR}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_LIST_DIR}/${name} -DOUTPUT=${output}
      -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/WindowsText.cmake
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${name} ${CMAKE_CURRENT_LIST_DIR}/WindowsText.cmake
    COMMENT "Writing ${name} in Windows-1252 with CR LF"
    VERBATIM)
  list(APPEND windows_texts ${output})
endforeach()
add_custom_target(release_texts ALL DEPENDS ${windows_texts})

# --- What the package holds. The run report program joins it once its target exists.
set(KADREL_RELEASE_PROGRAMS Kadrel)
if(TARGET KadrelRapport)
  list(APPEND KADREL_RELEASE_PROGRAMS KadrelRapport)
endif()
install(TARGETS ${KADREL_RELEASE_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${windows_texts} DESTINATION .)
# Everything the package needs built, and nothing more (the test programs stay out of it).
add_custom_target(release_files DEPENDS ${KADREL_RELEASE_PROGRAMS} release_texts)

# --- The ZIP, made by CPack from the rules above.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(KADREL_PACKAGE_PLATFORM win32)
else()
  set(KADREL_PACKAGE_PLATFORM win64)
endif()
set(KADREL_PACKAGE_NAME Kadrel-${PROJECT_VERSION}-${KADREL_PACKAGE_PLATFORM})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Kadrel)
set(CPACK_PACKAGE_VENDOR "Vorn Soft")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${KADREL_PACKAGE_NAME})
# The files at the top of the ZIP: Windows' "Extract all" already makes a folder of it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The build keeps its debug information; the shipped programs go without.
set(CPACK_STRIP_FILES ON)
# Only a binary package: the sources are the repository.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
