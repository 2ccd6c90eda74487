# Test helpers: GoogleTest built from the distribution's sources with the current compiler,
# and kadrel_add_test(), which registers one test program (one process per area, not per case).

if(KADREL_TESTS AND NOT KADREL_FUZZ)
  set(KADREL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  if(NOT EXISTS ${KADREL_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${KADREL_GTEST_SOURCE}: run scripts/setup.sh")
  endif()
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${KADREL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Optimising GoogleTest itself gains the tests nothing, and halves the longest compile of
  # the Windows trees.
  target_compile_options(gtest PRIVATE -O0)
  target_compile_options(gtest_main PRIVATE -O0)
endif()

# kadrel_add_test(<target> [ARGS ...] [SPEED_BOUND <cases>] [SPEED_BOUND_ALL]): runs the
# program as one test; Windows programs run under Wine with the build's private prefix
# (started by scripts/test.sh), with our stand-in SimConnect.dll installed first where Kadrel
# finds the simulator's (fixture standin_simconnect, in tests/CMakeLists.txt).
# The GoogleTest cases that SPEED_BOUND names (a --gtest_filter pattern), or the whole program
# with SPEED_BOUND_ALL, hold the machine to a speed: a steady frame rate, a thousand frames a
# second, a minute at 200 reports a second. They run as a test of their own,
# <target>_speed, with the label speed, so that a machine that emulates the processor, many
# times slower and unsteady, can leave them to a build it runs at full speed; the target
# speed_bound_tests (made in the top folder's list) builds their programs.
# Test programs are compiled without optimisation: three times quicker to build, and what
# they check runs in the code under test, which keeps the tree's optimisation.
# GoogleTest programs share one precompiled GoogleTest header (kadrel_test_pch, in
# tests/kit): its headers are most of what a test file costs to compile. Call it after the
# program's target_link_libraries.
function(kadrel_add_test target)
  cmake_parse_arguments(T "SPEED_BOUND_ALL" "SPEED_BOUND" "ARGS" ${ARGN})
  target_compile_options(${target} PRIVATE -O0)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  if("GTest::gtest_main" IN_LIST libraries OR "GTest::gtest" IN_LIST libraries)
    target_precompile_headers(${target} REUSE_FROM kadrel_test_pch)
  endif()
  set(tests ${target})
  set(speed_test "")
  if(T_SPEED_BOUND)
    add_test(NAME ${target} COMMAND ${target} ${T_ARGS} --gtest_filter=-${T_SPEED_BOUND})
    add_test(NAME ${target}_speed COMMAND ${target} ${T_ARGS} --gtest_filter=${T_SPEED_BOUND})
    set(speed_test ${target}_speed)
    list(APPEND tests ${speed_test})
  else()
    add_test(NAME ${target} COMMAND ${target} ${T_ARGS})
    if(T_SPEED_BOUND_ALL)
      set(speed_test ${target})
    endif()
  endif()
  if(speed_test)
    set_tests_properties(${speed_test} PROPERTIES LABELS speed)
    set_property(GLOBAL APPEND PROPERTY KADREL_SPEED_BOUND_PROGRAMS ${target})
  endif()
  if(WIN32)
    set_tests_properties(${tests} PROPERTIES
      ENVIRONMENT "WINEPREFIX=${KADREL_WINEPREFIX};WINEDEBUG=-all"
      FIXTURES_REQUIRED standin_simconnect)
  endif()
endfunction()
