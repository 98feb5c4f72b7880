# Measuring a build-up goal: on the campaign written with every build-up goal
# out of reach, the robot reports the most ships built when level 36's
# countdown runs out, and more with the granted upgrades (the ready fleet
# among them) than with nothing to buy; the goals are set between the two.
# LEVELGEN, ROBOT and OUT (a scratch folder) are given.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${LEVELGEN} --unmet-build-up ${OUT}/campaign RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "levelgen --unmet-build-up failed (exit ${rc}):\n${out}${err}")
endif()
set(built "")
foreach(grants yes no)
  set(args --levels 36 --budget 3 --built-by-clock --campaign ${OUT}/campaign --out -)
  if(grants)
    execute_process(COMMAND ${ROBOT} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${ROBOT} ${args} --unlock "" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  if(NOT out MATCHES "\n 36   no [^\n]*\\(built by the clock: ([0-9]+)\\)")
    message(FATAL_ERROR "no measure of level 36 (exit ${rc}):\n${out}${err}")
  endif()
  list(APPEND built ${CMAKE_MATCH_1})
endforeach()
list(GET built 0 with)
list(GET built 1 without)
# The level starts the player with more than 60 ships, which count as built.
if(without LESS 60 OR NOT with GREATER without)
  message(FATAL_ERROR "built by the clock: ${with} with the grants, ${without} with nothing to buy")
endif()
file(REMOVE_RECURSE ${OUT})
