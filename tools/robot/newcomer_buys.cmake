# The newcomer plays levels 1 and 2 in order: level 1 offers nothing to
# buy, level 2 (with the factory level 1 grants) is bought on at its start
# and won; every battle it writes plays back as recorded, so each command
# was one the window takes; the same seed plays the same run. ROBOT, SIM,
# CAMPAIGN (the level files) and OUT (a scratch folder) are given.
file(REMOVE_RECURSE ${OUT})
foreach(run a b)
  execute_process(COMMAND ${ROBOT} --newcomer --levels 1-2 --seeds 1 --campaign ${CAMPAIGN}
                          --table ${OUT}/${run}.txt --replays ${OUT}/${run}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the newcomer did not win levels 1 and 2 (exit ${rc}):\n${out}${err}")
  endif()
endforeach()
file(READ ${OUT}/a.txt first)
file(READ ${OUT}/b.txt second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed played two runs:\n${first}\n---\n${second}")
endif()
# seed level try result time sends buys first-buy unlocked
if(NOT first MATCHES "\n +1 +1 +1 won +[0-9:]+ +[1-9][0-9]* +0 +- +-\n")
  message(FATAL_ERROR "level 1 not won with sends alone:\n${first}")
endif()
if(NOT first MATCHES "\n +1 +2 +1 won +[0-9:]+ +[1-9][0-9]* +[1-9][0-9]* +0:[0-9][0-9] +4\n")
  message(FATAL_ERROR "level 2 not won with a purchase in its first minute:\n${first}")
endif()
file(STRINGS ${OUT}/a/lvl002_s1_t1.replay buys REGEX "^[0-9]+ buy [0-9]+ 4$")
if(NOT buys)
  message(FATAL_ERROR "level 2's battle holds no purchase of the factory")
endif()
foreach(level 001 002)
  execute_process(COMMAND ${SIM} --replay ${OUT}/a/lvl${level}_s1_t1.replay --verify --expect won --no-timing
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the newcomer's battle of level ${level} does not verify (exit ${rc}):\n${out}${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
