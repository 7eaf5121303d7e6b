# What `cmake --install` puts where, and the Debian package built from it with
# CPack. Included by the top-level CMakeLists.txt after the targets exist.
#
#   bin/kurvato                                   the program
#   share/applications/dk.brondaviks.Kurvato.desktop
#   share/metainfo/dk.brondaviks.Kurvato.metainfo.xml
#   share/icons/hicolor/{scalable,NxN}/apps/      the application icon
#   share/man/man1/kurvato.1.gz                   the manual page
#   share/doc/kurvato/                            README.md, copyright, changelog.gz
#
# The demo generator, the tests and the benchmarks are not installed.

include(GNUInstallDirs)

set(KURVATO_APP_ID dk.brondaviks.Kurvato)
set(KURVATO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(KURVATO_PACKAGING_BINARY_DIR ${PROJECT_BINARY_DIR}/packaging)

# The manual page carries the project version; it is installed compressed, as
# Debian expects (gzip -n: no name or time stamp, so the result is repeatable).
configure_file(${KURVATO_PACKAGING_DIR}/kurvato.1.in
  ${KURVATO_PACKAGING_BINARY_DIR}/man/kurvato.1 @ONLY)
add_custom_command(
  OUTPUT ${KURVATO_PACKAGING_BINARY_DIR}/kurvato.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${KURVATO_PACKAGING_BINARY_DIR}/man/kurvato.1
          ${KURVATO_PACKAGING_BINARY_DIR}/kurvato.1
  COMMAND gzip -9 -n -f ${KURVATO_PACKAGING_BINARY_DIR}/kurvato.1
  DEPENDS ${KURVATO_PACKAGING_BINARY_DIR}/man/kurvato.1
  VERBATIM)
add_custom_command(
  OUTPUT ${KURVATO_PACKAGING_BINARY_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${KURVATO_PACKAGING_DIR}/changelog
          ${KURVATO_PACKAGING_BINARY_DIR}/changelog
  COMMAND gzip -9 -n -f ${KURVATO_PACKAGING_BINARY_DIR}/changelog
  DEPENDS ${KURVATO_PACKAGING_DIR}/changelog
  VERBATIM)
add_custom_target(kurvato_docs ALL DEPENDS
  ${KURVATO_PACKAGING_BINARY_DIR}/kurvato.1.gz ${KURVATO_PACKAGING_BINARY_DIR}/changelog.gz)

install(TARGETS kurvato RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KURVATO_PACKAGING_DIR}/${KURVATO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KURVATO_PACKAGING_DIR}/${KURVATO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KURVATO_PACKAGING_DIR}/icons/${KURVATO_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${KURVATO_PACKAGING_DIR}/icons/hicolor/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
  FILES_MATCHING PATTERN "*.png")
install(FILES ${KURVATO_PACKAGING_BINARY_DIR}/kurvato.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${KURVATO_PACKAGING_DIR}/copyright
  ${KURVATO_PACKAGING_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `make package`, or `cpack` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurvato)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Brondaviks)
set(CPACK_PACKAGE_CONTACT "Brondaviks <kurvato@brondaviks.dk>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the readings of measuring stations")
set(CPACK_PACKAGE_DESCRIPTION
  "Kurvato draws the readings of a network of measuring stations, such as the
pumping stations of a waterworks, as curves in one graph with a shared time
axis and a shared Y axis: analog channels, shifted, scaled, as running means
or with their accumulated flow, and digital inputs as on/off bands with their
starts and on-time. The graph can be printed or saved as a JPEG picture, and a
batch run without a display draws the graph a job file describes. The program
speaks Danish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.brondaviks.dk/)
# dpkg-shlibdeps finds the Qt and JPEG libraries the program links; the fonts
# the graph and dialogs are drawn in, the Qt platform plugins and Qt's Danish
# texts (qtbase_da.qm) are loaded at run time, where it cannot see them. The
# plugins: xcb for X11 and XWayland is in libqt6gui6, which the program links
# (so dpkg-shlibdeps names it), and wayland for a Wayland session without X
# is in qt6-wayland. The package check looks for both plugins' packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-wayland, qt6-translations-l10n")
# Information pages open through xdg-open; without it the viewer says there
# is no page.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# cpack runs the "preinstall" step, which would otherwise build every target
# (tests and benchmarks included) before packing the program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

# The package check builds the .deb from this build folder and runs the
# unpacked program. Not under the sanitizers: that build is not for shipping.
if(NOT KURVATO_SANITIZE)
  add_test(NAME package_check
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/test-package.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(package_check PROPERTIES TIMEOUT 300)
endif()
