# Installed like a desktop program: the program in bin/ with its manual page, the launcher, the
# icon in the hicolor theme and the AppStream metadata in share/; the stand-in service beside it
# with a manual page of its own. `scripts/package` makes two .deb of the same layout: brantolo,
# and brantolo-standin apart, so that the program's users get no web-server library with it.
include(GNUInstallDirs)

set(BRANTOLO_APP_ID org.brantolo.Brantolo)
# Where the project's pages (and the screenshots in docs/) are published; the AppStream metadata
# points there.
set(BRANTOLO_HOMEPAGE "https://brantolo.example" CACHE STRING "Address of the project's web pages")

install(TARGETS brantolo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT brantolo)
install(FILES ${PROJECT_SOURCE_DIR}/data/${BRANTOLO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT brantolo)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${BRANTOLO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT brantolo)
foreach(size 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${BRANTOLO_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BRANTOLO_APP_ID}.png COMPONENT brantolo)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/data/${BRANTOLO_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/${BRANTOLO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${BRANTOLO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT brantolo)

# Each package: its manual page, and Debian's documentation of a package, the copyright in the
# machine-readable format and the changelog of their common source, compressed as Debian's tools
# expect them (gzip -9, no name or time stamp).
set(BRANTOLO_PACKAGES brantolo)
if(TARGET brantolo-standin)
  install(TARGETS brantolo-standin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT standin)
  list(APPEND BRANTOLO_PACKAGES brantolo-standin)
endif()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/changelog.gz
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/package/changelog > ${PROJECT_BINARY_DIR}/data/changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/package/changelog VERBATIM)
set(BRANTOLO_DOCUMENTS ${PROJECT_BINARY_DIR}/data/changelog.gz)
foreach(package ${BRANTOLO_PACKAGES})
  set(component brantolo)
  if(package STREQUAL "brantolo-standin")
    set(component standin)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${package}.1.in ${PROJECT_BINARY_DIR}/data/man/${package}.1 @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/man/${package}.1.gz
                     COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/data/man/${package}.1 > ${PROJECT_BINARY_DIR}/data/man/${package}.1.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/data/man/${package}.1 VERBATIM)
  list(APPEND BRANTOLO_DOCUMENTS ${PROJECT_BINARY_DIR}/data/man/${package}.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/data/man/${package}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${component})
  install(FILES ${PROJECT_SOURCE_DIR}/data/package/copyright ${PROJECT_BINARY_DIR}/data/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
add_custom_target(brantolo_documents ALL DEPENDS ${BRANTOLO_DOCUMENTS})

# The .deb: their dependencies are the Debian packages of the libraries the programs link
# (dpkg-shlibdeps); the program's also the Qt platform plugins that put a window on the screen,
# the window's font, and Qt's own translations (the file dialog, the standard buttons) in the
# program's languages.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${BRANTOLO_PACKAGES})
list(TRANSFORM CPACK_COMPONENTS_ALL REPLACE "^brantolo-standin$" "standin")
set(CPACK_PACKAGE_NAME brantolo)
set(CPACK_PACKAGE_VENDOR "Brantolo")
set(CPACK_PACKAGE_CONTACT "Brantolo developers <developers@brantolo.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE brantolo)
# A tool that reads a game's data, not a game: Debian's section games is for games, whose programs
# go in /usr/games. The launcher says the same (Utility).
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRANTOLO_HOMEPAGE})
set(CPACK_DEBIAN_BRANTOLO_PACKAGE_NAME brantolo)
set(CPACK_DEBIAN_BRANTOLO_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_BRANTOLO_PACKAGE_SUGGESTS brantolo-standin)
# Debian's description lines are at most 80 characters; the first is the summary.
set(CPACK_DEBIAN_BRANTOLO_DESCRIPTION "League scout for the football-management game
Logs in to the game's XML service and pulls whole divisions or a team list
into one player grid to sort, filter, group, copy to a spreadsheet or save as
a CSV file or an Excel workbook.")
set(CPACK_DEBIAN_STANDIN_PACKAGE_NAME brantolo-standin)
set(CPACK_DEBIAN_STANDIN_DESCRIPTION "Local stand-in for the game service that brantolo reads
Answers brantolo's requests on the loopback address as the football-management
game's XML service would, from a small made-up world, so that the program can
be tried and tested without an account of the game. Shows the failures of a
remote service on request.")
include(CPack)
