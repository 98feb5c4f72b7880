# The robot is reproducible and its proof plays back: level 1 searched twice
# with the same seed gives the same replay byte for byte, also when the
# second search is one of several seeds (--seeds: the first seed's win is the
# proof, the other's goes to its own folder and both are lines of the
# table), and the simulator verifies both wins. ROBOT, SIM, CAMPAIGN (the
# level files) and OUT (a scratch folder) are given.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${ROBOT} --levels 1 --seed 7 --budget 2 --campaign ${CAMPAIGN} --out ${OUT}/a
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the robot did not win level 1 (exit ${rc}):\n${out}${err}")
endif()
execute_process(COMMAND ${ROBOT} --levels 1 --seeds 7-8 --budget 2 --campaign ${CAMPAIGN} --out ${OUT}/b
                        --seeds-out ${OUT}/seeds --seeds-table ${OUT}/seeds.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "won 1 of 1 levels under all 2 seeds")
  message(FATAL_ERROR "the robot did not win level 1 under seeds 7 and 8 (exit ${rc}):\n${out}${err}")
endif()
file(READ ${OUT}/a/lvl001.replay first)
file(READ ${OUT}/b/lvl001.replay second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed gave two proofs:\n${first}\n---\n${second}")
endif()
file(STRINGS ${OUT}/seeds.txt rows REGEX "^ +1 +[78] +yes ")
list(LENGTH rows rowCount)
if(NOT rowCount EQUAL 2)
  file(READ ${OUT}/seeds.txt table)
  message(FATAL_ERROR "the seeds' table lacks a won line of level 1 under seed 7 or 8:\n${table}")
endif()
foreach(replay ${OUT}/a/lvl001.replay ${OUT}/seeds/seed8/lvl001.replay)
  execute_process(COMMAND ${SIM} --replay ${replay} --verify --expect won --no-timing
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the robot's win ${replay} does not verify (exit ${rc}):\n${out}${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
