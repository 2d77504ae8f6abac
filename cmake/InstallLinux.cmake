# Installation as a desktop program: binary, desktop entry, AppStream metainfo, icons, manual
# page. The Debian package is built from it by debian/rules (scripts/build-deb.sh).
include(GNUInstallDirs)

set(TESSARIN_SCREENSHOT_URL "${TESSARIN_WEB_ADDRESS}tessarin/dice.png"
    CACHE STRING "Address of the screenshot that software centres show")

set(_dist ${PROJECT_SOURCE_DIR}/dist)
set(_dist_out ${PROJECT_BINARY_DIR}/dist)
configure_file(${_dist}/tessarin.6.in ${_dist_out}/tessarin.6 @ONLY)

# The desktop entry and the metainfo with their translations: gettext catalogues in
# i18n/desktop, one a language of i18n/LINGUAS (TESSARIN_LANGUAGES), that msgfmt merges into
# the configured files. A catalogue that misses a string or has one left fuzzy stops the build
# (dist/translations.sh check).
include(${CMAKE_CURRENT_LIST_DIR}/Catalogues.cmake)
set(_po_checked ${_dist_out}/translations.checked)
add_custom_command(OUTPUT ${_po_checked}
    COMMAND ${_dist}/translations.sh check
    COMMAND ${CMAKE_COMMAND} -E touch ${_po_checked}
    DEPENDS ${_dist}/translations.sh ${_dist}/its/tessarin-metainfo.its
            ${_dist}/its/tessarin-installer.its ${_dist}/windows/installer-strings.xml
            ${_dist}/tessarin.desktop.in ${_dist}/tessarin.metainfo.xml.in
            ${PROJECT_SOURCE_DIR}/i18n/LINGUAS ${TESSARIN_PO_DIR}/tessarin.pot
            ${TESSARIN_PO_FILES}
    COMMENT "Checking the translations of the desktop entry, the metainfo and the installer"
    VERBATIM)
set(_desktop_file ${_dist_out}/${TESSARIN_APP_ID}.desktop)
set(_metainfo_file ${_dist_out}/${TESSARIN_APP_ID}.metainfo.xml)
configure_file(${_dist}/tessarin.desktop.in ${_desktop_file}.in @ONLY)
configure_file(${_dist}/tessarin.metainfo.xml.in ${_metainfo_file}.in @ONLY)
add_custom_command(OUTPUT ${_desktop_file}
    COMMAND ${TESSARIN_MSGFMT_COMMAND} --desktop --template=${_desktop_file}.in
            -d ${TESSARIN_PO_LINKED} -o ${_desktop_file}
    DEPENDS ${_desktop_file}.in ${_po_checked}
    COMMENT "Translating the desktop entry"
    VERBATIM)
add_custom_command(OUTPUT ${_metainfo_file}
    COMMAND ${TESSARIN_MSGFMT_COMMAND} --xml --language=TessarinMetaInfo
            --template=${_metainfo_file}.in
            -d ${TESSARIN_PO_LINKED} -o ${_metainfo_file}
    DEPENDS ${_metainfo_file}.in ${_po_checked} ${_dist}/its/tessarin.loc
            ${_dist}/its/tessarin-metainfo.its
    COMMENT "Translating the metainfo"
    VERBATIM)

# The icon theme's sizes, drawn from the 32-pixel program icon by nearest-neighbour scaling.
# The drawer is one of ours and runs during the build (IconDrawer.cmake).
set(TESSARIN_ICON_SIZES 32 48 64 128 256)
include(${CMAKE_CURRENT_LIST_DIR}/IconDrawer.cmake)
set(_icons)
foreach(size IN LISTS TESSARIN_ICON_SIZES)
    set(_icon ${_dist_out}/icons/${size}x${size}/${TESSARIN_APP_ID}.png)
    add_custom_command(OUTPUT ${_icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_dist_out}/icons/${size}x${size}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${TESSARIN_ICON_DRAWER} ${PROJECT_SOURCE_DIR}/res/MAINICON.xpm ${size} ${_icon}
        DEPENDS ${TESSARIN_ICON_DRAWER_TARGET} ${PROJECT_SOURCE_DIR}/res/MAINICON.xpm
        COMMENT "Drawing the ${size}-pixel program icon"
        VERBATIM)
    list(APPEND _icons ${_icon})
    install(FILES ${_icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Copyright.cmake)
configure_file(${_dist}/changelog.in ${_dist_out}/changelog @ONLY)

# Manual pages and changelogs are installed compressed, as distributions expect.
set(_compressed)
foreach(file tessarin.6 changelog)
    add_custom_command(OUTPUT ${_dist_out}/${file}.gz
        COMMAND gzip -9n -c ${_dist_out}/${file} > ${_dist_out}/${file}.gz
        DEPENDS ${_dist_out}/${file}
        COMMENT "Compressing ${file}"
        VERBATIM)
    list(APPEND _compressed ${_dist_out}/${file}.gz)
endforeach()
add_custom_target(desktop_files ALL
                  DEPENDS ${_icons} ${_compressed} ${_desktop_file} ${_metainfo_file})

# A game, so it goes where the system keeps games: /usr/games in the package,
# PREFIX/games for cmake --install. Installed into the system's own directories, the program
# needs no run path.
set(TESSARIN_INSTALL_GAMESDIR games)
set_target_properties(tessarin PROPERTIES INSTALL_RPATH "")
install(TARGETS tessarin RUNTIME DESTINATION ${TESSARIN_INSTALL_GAMESDIR})
install(FILES ${_desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_dist_out}/tessarin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_dist_out}/copyright ${_dist_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessarin)
