# The manual pages, kept as roff; the version, the date and the plug-in folder are filled in here.
foreach(page zerlok-tool.1 zerlok-camsim.1)
  configure_file(man/${page}.in man/${page} @ONLY)
  zerlok_gzip(${CMAKE_CURRENT_BINARY_DIR}/man/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
