# The desktop entry, the AppStream metadata and the icon (the SVG, and the PNG sizes that menus and
# task bars still ask for, rendered from it at build time).

install(FILES ${ZERLOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${ZERLOK_APP_ID}.metainfo.xml.in ${ZERLOK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZERLOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(RSVG_CONVERT rsvg-convert REQUIRED) # Debian librsvg2-bin, from scripts/install-deps.sh
set(icon ${CMAKE_CURRENT_SOURCE_DIR}/icons/${ZERLOK_APP_ID}.svg)
set(iconTree ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon} DESTINATION ${iconTree}/scalable/apps)
set(pngs)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${ZERLOK_APP_ID}.png)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon}
    DEPENDS ${icon}
    VERBATIM)
  install(FILES ${png} DESTINATION ${iconTree}/${size}x${size}/apps)
  list(APPEND pngs ${png})
endforeach()
add_custom_target(zerlok-icons ALL DEPENDS ${pngs})
