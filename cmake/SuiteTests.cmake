# zemtar_suite_tests(TARGET [WORKING_DIRECTORY dir] [TIMEOUT seconds] [ENVIRONMENT "A=1;B=2"])
#
# Adds one ctest entry per GoogleTest suite of TARGET, named after the suite
# and running it alone (--gtest_filter=Suite.*). The suites are listed from
# the program after each link, as gtest_discover_tests does for single
# tests; one process per suite instead of one per test saves the start-up
# of hundreds of sanitized processes. GoogleTest's own summary in a failing
# entry's output names each failed test.
function(zemtar_suite_tests target)
  cmake_parse_arguments(S "" "TIMEOUT;WORKING_DIRECTORY" "ENVIRONMENT" ${ARGN})
  if(NOT S_WORKING_DIRECTORY)
    set(S_WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  endif()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D "PROGRAM=$<TARGET_FILE:${target}>"
            -D "OUTPUT=${list_file}"
            -D "WORKING_DIRECTORY=${S_WORKING_DIRECTORY}"
            -D "TIMEOUT=${S_TIMEOUT}"
            -D "ENVIRONMENT=${S_ENVIRONMENT}"
            -P ${PROJECT_SOURCE_DIR}/cmake/SuiteTestsList.cmake
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
