# Copies every level file of SOURCE_DIR into TARGET_DIR unless a file of the
# same name is already there.
file(MAKE_DIRECTORY "${TARGET_DIR}")
file(GLOB level_files "${SOURCE_DIR}/*.lvl")
foreach(source ${level_files})
  get_filename_component(name "${source}" NAME)
  if(NOT EXISTS "${TARGET_DIR}/${name}")
    file(COPY "${source}" DESTINATION "${TARGET_DIR}")
  endif()
endforeach()

# The campaign's proofs (won replays, one a level) are the shipped ones:
# always brought up to date, so the star map can offer them.
file(GLOB proof_files "${SOURCE_DIR}/replays/lvl*.replay")
foreach(source ${proof_files})
  get_filename_component(name "${source}" NAME)
  configure_file("${source}" "${TARGET_DIR}/proofs/${name}" COPYONLY)
endforeach()
