# vantrel_add_test(NAME SOURCES ... LIBRARIES ... [NEEDS_PROGRAM] [FILTER f] [ENVIRONMENT e ...])
#
# One GoogleTest program and its CTest entries, one per test case (discovered when the
# tests run, so a build never runs the program). Every test program gets the same
# folders: VANTREL_TEST_DATA, VANTREL_EXAMPLES and VANTREL_THIRD_PARTY, and the shared
# helpers of tests/support on its include path. NEEDS_PROGRAM: the tests start the
# `vantrel` program (VANTREL_EXE), so it is built first. FILTER is GoogleTest's
# --gtest_filter for the cases CTest lists; ENVIRONMENT is set for every case.

# Open-licensed sample files kept outside the project (see their NOTICE): beside the
# main checkout, or two levels up from a worktree.
set(VANTREL_THIRD_PARTY_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures/third-party" CACHE PATH
    "Folder of the third-party test files")
if(NOT EXISTS "${VANTREL_THIRD_PARTY_DIR}" AND EXISTS "${PROJECT_SOURCE_DIR}/../../shared/fixtures/third-party")
  set(VANTREL_THIRD_PARTY_DIR "${PROJECT_SOURCE_DIR}/../../shared/fixtures/third-party" CACHE PATH
      "Folder of the third-party test files" FORCE)
endif()

find_package(GTest REQUIRED)
include(GoogleTest)

# vantrel_test_sources(VAR GLOB...): the files of the globs, without those written for
# the other system (*_unix.cpp on Windows, *_windows.cpp elsewhere).
function(vantrel_test_sources var)
  file(GLOB found CONFIGURE_DEPENDS ${ARGN})
  if(WIN32)
    list(FILTER found EXCLUDE REGEX "_unix[.]cpp$")
  else()
    list(FILTER found EXCLUDE REGEX "_windows[.]cpp$")
  endif()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

function(vantrel_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NEEDS_PROGRAM" "FILTER" "SOURCES;LIBRARIES;ENVIRONMENT")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
  target_compile_definitions(${name} PRIVATE VANTREL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             VANTREL_EXAMPLES="${PROJECT_SOURCE_DIR}/examples"
                                             VANTREL_THIRD_PARTY="${VANTREL_THIRD_PARTY_DIR}")
  if(arg_NEEDS_PROGRAM)
    target_compile_definitions(${name} PRIVATE VANTREL_EXE="$<TARGET_FILE:vantrel>")
    add_dependencies(${name} vantrel)
  endif()
  set(discover DISCOVERY_MODE PRE_TEST)
  if(arg_FILTER)
    list(APPEND discover TEST_FILTER "${arg_FILTER}")
  endif()
  if(arg_ENVIRONMENT)
    list(APPEND discover PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} ${discover})
endfunction()
