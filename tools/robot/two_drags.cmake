# The two-drag check: the first level is won with at most two sends and no
# purchase, and the battle it writes plays back as that win; the second level
# asks to hold more planets than two sends can add and is reported so without
# a search. ROBOT, SIM, CAMPAIGN (the level files) and OUT (a scratch folder)
# are given.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${ROBOT} --levels 1-2 --restricted --budget 10 --campaign ${CAMPAIGN} --out ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "\n  1  yes [^\n]*\n" OR NOT out MATCHES "\n  2   no [^\n]*asks to hold 4 planets, holds 1")
  message(FATAL_ERROR "unexpected two-drag check (exit ${rc}):\n${out}${err}")
endif()
file(STRINGS ${OUT}/lvl001.replay sends REGEX "^[0-9]+ send ")
file(STRINGS ${OUT}/lvl001.replay buys REGEX "^[0-9]+ buy ")
list(LENGTH sends sendCount)
list(LENGTH buys buyCount)
if(sendCount GREATER 2 OR sendCount EQUAL 0 OR NOT buyCount EQUAL 0)
  message(FATAL_ERROR "the two-drag win gives ${sendCount} sends and ${buyCount} purchases")
endif()
if(EXISTS ${OUT}/lvl002.replay)
  message(FATAL_ERROR "a replay was written for a level not won")
endif()
execute_process(COMMAND ${SIM} --replay ${OUT}/lvl001.replay --verify --no-timing
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "recorded: won")
  message(FATAL_ERROR "the two-drag win does not verify (exit ${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE ${OUT})
