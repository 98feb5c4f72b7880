# The robot is reproducible and its proof plays back: level 1 searched twice
# with the same seed gives the same replay byte for byte, and the simulator
# verifies it as a win. ROBOT, SIM, CAMPAIGN (the level files) and OUT (a
# scratch folder) are given.
file(REMOVE_RECURSE ${OUT})
foreach(run a b)
  execute_process(COMMAND ${ROBOT} --levels 1 --seed 7 --budget 2 --campaign ${CAMPAIGN} --out ${OUT}/${run}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the robot did not win level 1 (exit ${rc}):\n${out}${err}")
  endif()
endforeach()
file(READ ${OUT}/a/lvl001.replay first)
file(READ ${OUT}/b/lvl001.replay second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed gave two proofs:\n${first}\n---\n${second}")
endif()
execute_process(COMMAND ${SIM} --replay ${OUT}/a/lvl001.replay --verify --no-timing
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "recorded: won")
  message(FATAL_ERROR "the robot's proof does not verify (exit ${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE ${OUT})
