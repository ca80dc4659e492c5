# The application's identity and its icon: the SVG, and the PNG sizes that menus and task bars
# still ask for, rendered from it when the build is configured. Rendered then rather than at build
# time, the PNGs exist for the window's embedded icon (src/CMakeLists.txt) and for installing
# without any build target but the programs.
set(ZERLOK_APP_ID com.dorvalenka.ZerlokTool)   # desktop entry, AppStream id and icon name
set(ZERLOK_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/icons/${ZERLOK_APP_ID}.svg)
set(ZERLOK_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ZERLOK_ICON_DIR ${PROJECT_BINARY_DIR}/icons) # <size>x<size>/<app id>.png below it
set(ZERLOK_ICON_PNGS)

find_program(RSVG_CONVERT rsvg-convert REQUIRED) # Debian librsvg2-bin, from scripts/install-deps.sh
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZERLOK_ICON_SVG})
foreach(size ${ZERLOK_ICON_SIZES})
  set(png ${ZERLOK_ICON_DIR}/${size}x${size}/${ZERLOK_APP_ID}.png)
  list(APPEND ZERLOK_ICON_PNGS ${png})
  if(NOT EXISTS ${png} OR ${ZERLOK_ICON_SVG} IS_NEWER_THAN ${png})
    file(MAKE_DIRECTORY ${ZERLOK_ICON_DIR}/${size}x${size})
    execute_process(
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${ZERLOK_ICON_SVG}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
