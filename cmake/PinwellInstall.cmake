# What `cmake --install` puts in place and what `cpack -G DEB` packs: the program,
# its menu entry, its icon in every size, its AppStream data and its manual page.
# The program's own pictures and its chime are built into it. Qt's SVG icon engine,
# which draws the menus' pictures, is a plugin of libqt6svg6, the package of a library
# the program links, so the package's Depends already name it.
include(GNUInstallDirs)

set(PINWELL_APP_ID org.pinwell.Pinwell)
set(PINWELL_RESOURCES ${PROJECT_SOURCE_DIR}/resources)

if(TARGET pinwell)
    install(TARGETS pinwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PINWELL_RESOURCES}/desktop/${PINWELL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PINWELL_RESOURCES}/desktop/${PINWELL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PINWELL_RESOURCES}/icons/${PINWELL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(PINWELL_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size IN LISTS PINWELL_ICON_SIZES)
    install(FILES ${PINWELL_RESOURCES}/icons/hicolor/${size}x${size}/apps/${PINWELL_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Debian wants manual pages compressed; gzip -n leaves out the time, so that the
# package's bytes depend only on the sources.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(PINWELL_MAN_PAGE ${CMAKE_BINARY_DIR}/pinwell.1.gz)
add_custom_command(OUTPUT ${PINWELL_MAN_PAGE}
    COMMAND ${GZIP_PROGRAM} -9n -c ${PINWELL_RESOURCES}/desktop/pinwell.1 > ${PINWELL_MAN_PAGE}
    DEPENDS ${PINWELL_RESOURCES}/desktop/pinwell.1 VERBATIM)
add_custom_target(pinwell_man_page ALL DEPENDS ${PINWELL_MAN_PAGE})
install(FILES ${PINWELL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The copyright and change log every Debian package carries.
set(PINWELL_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${PINWELL_CHANGELOG}
    COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${PINWELL_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(pinwell_changelog ALL DEPENDS ${PINWELL_CHANGELOG})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PINWELL_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pinwell)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pinwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pinwell Developers")
set(CPACK_PACKAGE_CONTACT "Pinwell Developers <pinwell@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sticky notes on the desktop, with reminders")
set(CPACK_PACKAGE_DESCRIPTION
    "Pinwell keeps small notes on the desktop. It lives in the system tray and\n\
has no main window: every note is a small window of its own, made from the\n\
tray menu or from anywhere with Ctrl+Shift+F12. Notes can be coloured, moved,\n\
collapsed, made translucent, kept on top and given reminders with a sound;\n\
every change is saved at once. The interface is in Russian.")
set(CPACK_PACKAGE_FILE_NAME pinwell_${PROJECT_VERSION}_amd64)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pinwell Developers <pinwell@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/pinwell/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The event-sound library loads its PulseAudio back end at run time, so no library
# link names it (without it the library goes through ALSA). The sound theme with the
# alert sound comes with the library itself.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
