# The Debian package: `cpack --preset release` (or the workflow preset "package") writes
# zerlok-tool_<version>_<arch>.deb. One package holds the tool and the simulator: the simulator is
# small, needs no library the tool does not already need, and is what a technician trains and
# demonstrates on, so it belongs on the same laptop.

install(FILES debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
execute_process(COMMAND date --utc --rfc-email --date=${ZERLOK_RELEASE_DATE}
  OUTPUT_VARIABLE changelogDate OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(debian/changelog.in debian/changelog @ONLY)
zerlok_gzip(${CMAKE_CURRENT_BINARY_DIR}/debian/changelog ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zerlok-tool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "service tool for ZERLOK traffic cameras")
set(CPACK_PACKAGE_DESCRIPTION [[
A desktop program for technicians who install and maintain ZERLOK traffic
cameras. It finds the cameras on the local network, connects to one over its
binary TCP protocol, shows photos and live video (BMP, JPEG and raw Bayer
turned into colour), saves photos under names that carry the licence plates
found, reads and changes the camera's acquisition and network settings, and
logs the camera's text messages. The user interface is in Portuguese.

The package also holds zerlok-cli, which asks every camera of a site at
once from the command line (status, settings, photos, network, watch) for
people, scripts (JSON Lines) and monitoring (a Prometheus endpoint), and
zerlok-camsim, a camera simulator that plays the camera's side of the whole
protocol, or a whole site of cameras, for trying and demonstrating the tools
without a camera.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZERLOK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (dialog buttons, context menus) in Portuguese, and the Wayland platform plug-in,
# without which Qt falls back to XWayland on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
