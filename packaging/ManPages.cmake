# The manual pages, kept as roff; the version, the date, the plug-in folder and the MAC prefix of
# the build (src/dialogs/network/) are filled in here.
string(TOUPPER ${ZERLOK_MAC_PREFIX} ZERLOK_MAC_PREFIX_TEXT)
foreach(page zerlok-tool.1 zerlok-camsim.1 zerlok-cli.1)
  configure_file(man/${page}.in man/${page} @ONLY)
  zerlok_gzip(${CMAKE_CURRENT_BINARY_DIR}/man/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
