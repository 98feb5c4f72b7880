# Plays every campaign level with nothing to buy and writes the figures to
# SUMMARY. A level not won is a finding, not a failure: the robot's exit 4
# ("some levels were not won") passes. ROBOT, CAMPAIGN and JOBS are given.
execute_process(COMMAND ${ROBOT} --jobs ${JOBS} --campaign ${CAMPAIGN} --unlock "" --out - --summary ${SUMMARY}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 AND NOT rc EQUAL 4)
  message(FATAL_ERROR "zemtar-robot failed (exit ${rc})")
endif()
