# Installed like a desktop program: both programs in bin/, the launcher, the icon in the hicolor
# theme and the AppStream metadata in share/; `scripts/package` makes a .deb of the same layout.
include(GNUInstallDirs)

set(BRANTOLO_APP_ID org.brantolo.Brantolo)
# Where the project's pages (and the screenshots in docs/) are published; the AppStream metadata
# points there.
set(BRANTOLO_HOMEPAGE "https://brantolo.example" CACHE STRING "Address of the project's web pages")

install(TARGETS brantolo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET brantolo-standin)
  install(TARGETS brantolo-standin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/${BRANTOLO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${BRANTOLO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${BRANTOLO_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BRANTOLO_APP_ID}.png)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/data/${BRANTOLO_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/${BRANTOLO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${BRANTOLO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian's documentation of a package: the copyright in the machine-readable format, and the
# changelog compressed as Debian's tools expect it (gzip -9, no name or time stamp).
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/changelog.gz
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/package/changelog > ${PROJECT_BINARY_DIR}/data/changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/package/changelog VERBATIM)
add_custom_target(brantolo_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/data/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/package/copyright ${PROJECT_BINARY_DIR}/data/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: its dependencies are the Debian packages of the libraries the programs link
# (dpkg-shlibdeps), the Qt platform plugins that put a window on the screen, the window's font, and
# Qt's own translations (the file dialog, the standard buttons) in the program's languages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brantolo)
set(CPACK_PACKAGE_VENDOR "Brantolo")
set(CPACK_PACKAGE_CONTACT "Brantolo developers <developers@brantolo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "League scout for the football-management game")
# Debian's description lines are at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Logs in to the game's XML service and pulls whole divisions or a team list
into one player grid to sort, filter, group, copy to a spreadsheet or save as
a CSV file or an Excel workbook. Comes with brantolo-standin, a local stand-in
for the service to try the program on.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A tool for players of a game, not a game: its programs are in /usr/bin, not /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRANTOLO_HOMEPAGE})
include(CPack)
