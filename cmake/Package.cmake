# Installation and the Debian package (`make package`, CPack): the three
# programs, the toolbar pictures where the program looks for them
# (<prefix>/share/vrx2dadaduvad/buttons beside <prefix>/bin), a desktop entry
# with its icon, the manual pages of vrx2ctl and vrx2-sim and the README.
include(GNUInstallDirs)

install(TARGETS vrx2dadaduvad vrx2ctl vrx2-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/buttons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vrx2dadaduvad/buttons
        FILES_MATCHING PATTERN "*.bmp")
install(FILES ${PROJECT_SOURCE_DIR}/dist/vrx2dadaduvad.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/vrx2dadaduvad.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages, compressed as Debian keeps them.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
foreach(page vrx2ctl.1 vrx2-sim.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP_EXECUTABLE} -9n -c ${PROJECT_SOURCE_DIR}/dist/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/dist/${page} VERBATIM)
  list(APPEND VRX2_MANPAGES ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(vrx2_manpages ALL DEPENDS ${VRX2_MANPAGES})
install(FILES ${VRX2_MANPAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vrx2dadaduvad)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vrx2dadaduvad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VRX2A-Dadaduvad <vrx2dadaduvad@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Steuerprogramm für die analoge Ein-/Ausgabebox VRX-2")
set(CPACK_PACKAGE_DESCRIPTION
  "Verbindung über RS-232, Skalierung, direkte Ein-/Ausgabe mit Messprotokoll,\nKurvengenerator und Kennlinienregler; dazu vrx2ctl für die Kommandozeile und\nder Simulator vrx2-sim.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the programs link (Qt, QCustomPlot) from dpkg-shlibdeps, plus
# Qt's German texts, which the program loads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
