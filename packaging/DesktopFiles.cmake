# The desktop entry, the AppStream metadata and the icon (rendered by AppIcon.cmake).

install(FILES ${ZERLOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The homepage and the screenshots only once they have a public address: no placeholder addresses.
set(ZERLOK_METAINFO_LINKS "")
if(ZERLOK_HOMEPAGE_URL)
  string(APPEND ZERLOK_METAINFO_LINKS "  <url type=\"homepage\">${ZERLOK_HOMEPAGE_URL}</url>\n")
endif()
if(ZERLOK_DOCS_URL)
  string(APPEND ZERLOK_METAINFO_LINKS [[
  <screenshots>
    <screenshot type="default">
      <caption>The main window connected to a camera, with live video</caption>
      <image>]] "${ZERLOK_DOCS_URL}/zerlok-tool.png" [[</image>
    </screenshot>
  </screenshots>
]])
endif()
configure_file(${ZERLOK_APP_ID}.metainfo.xml.in ${ZERLOK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZERLOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(iconTree ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${ZERLOK_ICON_SVG} DESTINATION ${iconTree}/scalable/apps)
foreach(size ${ZERLOK_ICON_SIZES})
  install(FILES ${ZERLOK_ICON_DIR}/${size}x${size}/${ZERLOK_APP_ID}.png DESTINATION ${iconTree}/${size}x${size}/apps)
endforeach()
