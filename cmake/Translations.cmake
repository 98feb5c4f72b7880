# The game's translations. po/LINGUAS lists them; po/LANG.po is compiled at
# build time into ${PROJECT_BINARY_DIR}/locale/LANG/LC_MESSAGES/zemtar.mo
# (the game run from the build tree reads it there) and installed into
# share/locale/LANG/LC_MESSAGES/. scripts/po.sh extracts the texts and
# keeps po/ up to date (the target update-po runs it).
find_program(ZEMTAR_MSGFMT msgfmt)
if(NOT ZEMTAR_MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install Debian's gettext (scripts/setup.sh)")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS ZEMTAR_LINGUAS REGEX "^[a-z]")
set(ZEMTAR_CATALOGUES)
foreach(lang ${ZEMTAR_LINGUAS})
  set(mo ${PROJECT_BINARY_DIR}/locale/${lang}/LC_MESSAGES/zemtar.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${ZEMTAR_MSGFMT} --check --output-file=${mo} ${PROJECT_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} catalogue"
    VERBATIM)
  list(APPEND ZEMTAR_CATALOGUES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(catalogues ALL DEPENDS ${ZEMTAR_CATALOGUES})

# The installed program finds share/locale from its own folder.
file(RELATIVE_PATH ZEMTAR_LOCALE_FROM_PROGRAM ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LOCALEDIR})
target_compile_definitions(zemtar_sdl PRIVATE ZEMTAR_LOCALE_FROM_PROGRAM="${ZEMTAR_LOCALE_FROM_PROGRAM}")
# The server of network battles words its notices in its environment's
# language.
target_compile_definitions(zemtar-server PRIVATE ZEMTAR_LOCALE_FROM_PROGRAM="${ZEMTAR_LOCALE_FROM_PROGRAM}")

# po/zemtar.pot made afresh from the sources, and every po/LANG.po merged
# with it (new texts come in untranslated, for a translator to fill in).
add_custom_target(update-po
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/po.sh update
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
