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
