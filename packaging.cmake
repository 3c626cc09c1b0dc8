# Installation in the standard places, and a Debian package from the same rules.
include(GNUInstallDirs)

set(ZEMLAN_APP_ID cz.cbklub_zbrdlov.zemlan)
install(TARGETS zemlan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${ZEMLAN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${ZEMLAN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/zemlan-32.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${ZEMLAN_APP_ID}.png)
install(FILES resources/zemlan-64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
        RENAME ${ZEMLAN_APP_ID}.png)
install(FILES resources/zemlan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZEMLAN_APP_ID}.svg)

# The manual page with the project's version, compressed as Debian keeps manual pages.
configure_file(data/zemlan.1.in ${CMAKE_CURRENT_BINARY_DIR}/zemlan.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/zemlan.1.gz
                   COMMAND gzip -9nkf zemlan.1
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/zemlan.1
                   WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/zemlan.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zemlan.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The map data's origin and licences, beside the program's other documents.
configure_file(data/map-data.copyright.in ${CMAKE_CURRENT_BINARY_DIR}/map-data.copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/map-data.copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zemlan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZEMLAN_AUTHOR_MAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Distance between two Maidenhead locators for radio operators")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program links come from dpkg-shlibdeps; Qt's display
# plug-ins, the fonts the design asks for and Qt's Czech texts are loaded at run
# time, and so is GDAL's library of the elevation tiles, named here too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, qt6-translations-l10n, libgdal32")
# Spoken results need Qt's Speech Dispatcher plug-in and a Czech voice; without
# them the program installs and runs, silent.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "sound-theme-freedesktop, qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
