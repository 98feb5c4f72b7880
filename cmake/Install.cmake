# What `cmake --install` puts under the prefix, and the Debian package made
# from it by CPack. The pictures and sounds are installed by their tools'
# folders, next to the rules that make them.
#   bin/zemtar, bin/zemtar-server (network battles without a window)
#   share/zemtar/levels/     the shipped campaign (the committed levels/)
#   share/zemtar/levels/replays/  its proofs, a won replay a level
#   share/zemtar/_pics/, share/zemtar/_DSounds/
#   share/applications/zemtar.desktop
#   share/icons/hicolor/NxN/apps/zemtar.png
#   share/metainfo/org.example.zemtar.metainfo.xml  what software centres show
#   share/man/man6/zemtar.6.gz  the manual page
# The entry, the icons, the metainfo and the manual page are the component
# "desktop", which the install checks install alone.
install(TARGETS zemtar zemtar-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The committed campaign, never the working copy in _levels/, which holds
# the developer's edits and achievements.
file(GLOB ZEMTAR_CAMPAIGN_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/levels/*.lvl)
install(FILES ${ZEMTAR_CAMPAIGN_FILES} DESTINATION ${ZEMTAR_DATA_DIR}/levels)
# The levels' proofs, which the star map offers to a player stuck on a level.
file(GLOB ZEMTAR_PROOF_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/levels/replays/lvl*.replay)
install(FILES ${ZEMTAR_PROOF_FILES} DESTINATION ${ZEMTAR_DATA_DIR}/levels/replays)
install(FILES ${PROJECT_SOURCE_DIR}/dist/zemtar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT desktop)
install(DIRECTORY ${ZEMTAR_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT desktop)
install(FILES ${PROJECT_SOURCE_DIR}/dist/org.example.zemtar.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT desktop)

# The manual page carries the version; it is installed compressed, as
# manual pages are on Debian. (gzip -n leaves out the name and time, so the
# same page gives the same bytes.)
find_program(ZEMTAR_GZIP gzip REQUIRED)
set(ZEMTAR_MAN_PAGE ${PROJECT_BINARY_DIR}/man/zemtar.6)
configure_file(${PROJECT_SOURCE_DIR}/dist/zemtar.6.in ${ZEMTAR_MAN_PAGE} @ONLY)
add_custom_command(OUTPUT ${ZEMTAR_MAN_PAGE}.gz
  COMMAND ${ZEMTAR_GZIP} -9nkf ${ZEMTAR_MAN_PAGE}
  DEPENDS ${ZEMTAR_MAN_PAGE}
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(manual-page ALL DEPENDS ${ZEMTAR_MAN_PAGE}.gz)
add_dependencies(game manual-page)
install(FILES ${ZEMTAR_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT desktop)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zemtar)
set(CPACK_PACKAGE_VENDOR "Zemtar")
set(CPACK_PACKAGE_CONTACT "Zemtar developers <zemtar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time space strategy game")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Battles over up to 51 planets on a campaign of 111 levels: send ships by
dragging from planet to planet and buy some seventy kinds of upgrade with a
planet's ships.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries (SDL2, SDL2_mixer, cairo, fontconfig, ENet, the C++ runtime)
# are found by dpkg-shlibdeps; the fonts are read, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
