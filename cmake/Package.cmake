# The Debian package of both programs: `cpack -G DEB` in a Release build folder makes
# quill_VERSION_ARCH.deb (scripts/package does it all, with Debian's hardening flags). Its
# library dependencies come from dpkg-shlibdeps; the programs' fixed-pitch and dialog faces come
# from fonts-liberation. It recommends Qt's Wayland plugin, without which a Wayland session
# runs the programs through XWayland (or not at all where there is none).
set(QUILL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quill)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${QUILL_DOC_DIR})
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND ${QUILL_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(quill_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${QUILL_DOC_DIR})

set(CPACK_PACKAGE_NAME quill)
set(CPACK_PACKAGE_VENDOR "The Quill developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven plain-text editor and key monitor")
set(CPACK_PACKAGE_DESCRIPTION
    "Quill is a plain-text editor with a fixed-pitch, console-like grid of
character cells and a solid block caret, driven almost entirely from the
keyboard. It keeps its text as lines of bytes in code page 1251 (Latin and
Cyrillic), reads and writes plain text files and asks before unsaved text
would be lost.

Moth is a small keyboard-message monitor: its window shows the parameters of
the last character, key-down and system-character messages it received.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Quill maintainers <maintainers@users.noreply.c-seed-30320b20.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
