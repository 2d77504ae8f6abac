# Installation as a desktop program (binary, desktop entry, AppStream metainfo, icons,
# manual page) and the Debian package built from it with CPack.
include(GNUInstallDirs)

set(TESSARIN_SCREENSHOT_URL "${TESSARIN_WEB_ADDRESS}tessarin/dice.png"
    CACHE STRING "Address of the screenshot that software centres show")

set(_dist ${PROJECT_SOURCE_DIR}/dist)
set(_dist_out ${PROJECT_BINARY_DIR}/dist)
configure_file(${_dist}/tessarin.desktop.in ${_dist_out}/${TESSARIN_APP_ID}.desktop @ONLY)
configure_file(${_dist}/tessarin.metainfo.xml.in ${_dist_out}/${TESSARIN_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${_dist}/tessarin.6.in ${_dist_out}/tessarin.6 @ONLY)

# The icon theme's sizes, drawn from the 32-pixel program icon by nearest-neighbour scaling.
set(TESSARIN_ICON_SIZES 32 48 64 128 256)
add_executable(icon_png ${_dist}/icon_png.cpp)
target_link_libraries(icon_png PRIVATE Qt6::Gui)
set_target_properties(icon_png PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
tessarin_strict(icon_png)
set(_icons)
foreach(size IN LISTS TESSARIN_ICON_SIZES)
    set(_icon ${_dist_out}/icons/${size}x${size}/${TESSARIN_APP_ID}.png)
    add_custom_command(OUTPUT ${_icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_dist_out}/icons/${size}x${size}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:icon_png> ${PROJECT_SOURCE_DIR}/res/MAINICON.xpm ${size} ${_icon}
        DEPENDS icon_png ${PROJECT_SOURCE_DIR}/res/MAINICON.xpm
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
add_custom_target(desktop_files ALL DEPENDS ${_icons} ${_compressed})

# A game, so it goes where the system keeps games: /usr/games in the package,
# PREFIX/games for cmake --install. Installed into the system's own directories, the program
# needs no run path.
set(TESSARIN_INSTALL_GAMESDIR games)
set_target_properties(tessarin PROPERTIES INSTALL_RPATH "")
install(TARGETS tessarin RUNTIME DESTINATION ${TESSARIN_INSTALL_GAMESDIR})
install(FILES ${_dist_out}/${TESSARIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_dist_out}/${TESSARIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_dist_out}/tessarin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_dist_out}/copyright ${_dist_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessarin)

# The Debian package: cpack -G DEB in the build directory.
set(CPACK_PACKAGE_NAME tessarin)
set(CPACK_PACKAGE_VENDOR "${TESSARIN_MAKER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "roll one or two dice")
set(CPACK_PACKAGE_DESCRIPTION "A small desktop program that rolls one or two six-sided dice,
shows them as pictures and adds up the total.")
set(CPACK_PACKAGE_CONTACT "${TESSARIN_MAKER} <${TESSARIN_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TESSARIN_WEB_ADDRESS}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the shared libraries the program links, found by dpkg-shlibdeps.
# The X11 platform plugin and the icon reader it loads at run time ship with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the windows are laid out for is built into the program; Qt's Wayland plugin lets
# it run natively on Wayland desktops.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
