# Plays back each proof (FILES, split by '|') with the simulator (SIM) as its
# level's proof (--proof): named for its level, no designer's command, the
# unlocked kinds those the star map grants before the level opens, every
# command one the window would have taken, and won with the recorded end
# and hash. Fails unless every one is.
string(REPLACE "|" ";" files "${FILES}")
set(failed "")
foreach(file ${files})
  execute_process(COMMAND ${SIM} --replay ${file} --proof --no-timing
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  get_filename_component(name ${file} NAME)
  if(NOT rc EQUAL 0)
    message("${name}: exit ${rc}\n${out}${err}")
    list(APPEND failed ${name})
  else()
    message("${name}: won as recorded")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "proofs that fail: ${failed}")
endif()
