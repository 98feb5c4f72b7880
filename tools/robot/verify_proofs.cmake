# Plays back each proof (FILES, split by '|') with the simulator (SIM) as its
# level's proof (--proof): named for its level, no designer's command, the
# unlocked kinds those the star map grants before the level opens, every
# command one the window would have taken, and won with the recorded end
# and hash. Fails unless every one is. Instead of FILES, DIR: every
# DIR/seed*/lvl*.replay (the other seeds' wins in docs/campaign/seeds).
if(DEFINED DIR)
  file(GLOB files ${DIR}/seed*/lvl*.replay)
  list(SORT files)
  if(NOT files)
    message(FATAL_ERROR "no replays in ${DIR}/seed*/")
  endif()
else()
  string(REPLACE "|" ";" files "${FILES}")
endif()
set(failed "")
foreach(file ${files})
  execute_process(COMMAND ${SIM} --replay ${file} --proof --no-timing
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  get_filename_component(name ${file} NAME)
  if(DEFINED DIR)
    get_filename_component(folder ${file} DIRECTORY)
    get_filename_component(folder ${folder} NAME)
    set(name "${folder}/${name}")
  endif()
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
