# A packager's build: the game added with add_subdirectory to a larger
# project, configured in a folder outside the source tree. It must
# configure, build a layer, and register tests that pass from there: the
# level-35 replay test is run in the working folder that build gives it,
# with the simulator of the build that runs this check.
#   cmake -DSOURCE=... -DSIM=... -P subproject.cmake
foreach(v SOURCE SIM)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not given")
  endif()
endforeach()
# Outside the source tree whatever folder the calling build is in.
string(RANDOM LENGTH 8 tag)
set(SCRATCH /tmp/zemtar-subproject-${tag})
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/parent)
file(WRITE ${SCRATCH}/parent/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.20)\n"
  "project(Packager LANGUAGES CXX)\n"
  "enable_testing()\n"
  "add_subdirectory(\"${SOURCE}\" zemtar)\n")

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SCRATCH}/parent -B ${SCRATCH}/build -DCMAKE_BUILD_TYPE=Debug
          -DZEMTAR_TESTS=AUTO -DZEMTAR_BENCHMARKS=OFF
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring as a subproject failed (exit ${rc}):\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH}/build --target zemtar_runtime
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the bottom layer as a subproject failed (exit ${rc}):\n${out}${err}")
endif()

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --show-only=json-v1 WORKING_DIRECTORY ${SCRATCH}/build
                RESULT_VARIABLE rc OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest cannot list the subproject's tests (exit ${rc}):\n${err}")
endif()
string(JSON count LENGTH "${listing}" tests)
set(found FALSE)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${listing}" tests ${i} name)
  if(NOT name STREQUAL "zemtar_sim_replay_lvl035_release")
    continue()
  endif()
  set(found TRUE)
  set(dir "")
  string(JSON props LENGTH "${listing}" tests ${i} properties)
  math(EXPR lastProp "${props} - 1")
  foreach(p RANGE ${lastProp})
    string(JSON pname GET "${listing}" tests ${i} properties ${p} name)
    if(pname STREQUAL "WORKING_DIRECTORY")
      string(JSON dir GET "${listing}" tests ${i} properties ${p} value)
    endif()
  endforeach()
  if(dir STREQUAL "")
    message(FATAL_ERROR "the replay test has no working folder")
  endif()
  # (ctest lists no command for a program not built yet: the subproject
  # built only a layer. The command is the test's own, run by the simulator
  # of the build that runs this check.)
  execute_process(COMMAND ${SIM} --replay ${SOURCE}/tests/fixtures/replays/lvl035_release.replay --verify
                  WORKING_DIRECTORY ${dir}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the replay test fails from ${dir} (exit ${rc}):\n${out}${err}")
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "the subproject registered no test zemtar_sim_replay_lvl035_release")
endif()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "configured and built as a subproject out of the tree; the replay test passes there")
