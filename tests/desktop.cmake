# Desktop integration: the installed files, the Debian package, accessibility, high-DPI
# screens and palettes.
set(_desktop ${CMAKE_CURRENT_SOURCE_DIR}/desktop)

# Accessible names and roles, as assistive technology sees them through Qt.
tessarin_add_qtest(tst_accessibility SOURCES desktop/tst_accessibility.cpp TestMain.h
                   LIBS tessarin_ui)
target_include_directories(tst_accessibility PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

# Scale factor 2 and a dark palette; the test sets its own scale factor before starting.
tessarin_add_qtest(tst_appearance SOURCES desktop/tst_appearance.cpp LIBS tessarin_ui)

set_tests_properties(tst_accessibility tst_appearance PROPERTIES TIMEOUT 60)

# The dice window as screenshots show it, with a light or a dark palette.
add_executable(screenshot_dice ${_desktop}/screenshot_dice.cpp)
target_link_libraries(screenshot_dice PRIVATE tessarin_ui)
tessarin_strict(screenshot_dice)

# Shell tests answer 77 when a tool they need is missing.
function(tessarin_shell_test name)
    add_test(NAME ${name} COMMAND ${ARGN})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endfunction()

tessarin_shell_test(screenshot_dark ${_desktop}/check_screenshot.sh
                    ${PROJECT_SOURCE_DIR}/dist/screenshot.sh ${PROJECT_BINARY_DIR})

# End to end over the AT-SPI bus, as a screen reader uses the program.
tessarin_shell_test(atspi_dice_window ${_desktop}/atspi_dice_window.sh $<TARGET_FILE:tessarin>)

if(NOT TESSARIN_APP_ID)
    return() # no install rules
endif()

# The installed tree, in the build directory.
set(_prefix ${CMAKE_CURRENT_BINARY_DIR}/desktop-install)
add_test(NAME desktop_install
         COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${_prefix})
set_tests_properties(desktop_install PROPERTIES FIXTURES_SETUP installed TIMEOUT 60)

tessarin_shell_test(desktop_entry_valid ${_desktop}/validate.sh desktop-file-validate
                    ${_prefix}/share/applications/${TESSARIN_APP_ID}.desktop)
tessarin_shell_test(metainfo_valid ${_desktop}/validate.sh appstreamcli validate --no-net
                    ${_prefix}/share/metainfo/${TESSARIN_APP_ID}.metainfo.xml)
tessarin_shell_test(metainfo_tree_valid ${_desktop}/validate.sh appstreamcli validate-tree
                    --no-net ${_prefix})
tessarin_shell_test(manual_page_valid ${_desktop}/validate.sh man --warnings -E UTF-8 -l
                    ${_prefix}/share/man/man6/tessarin.6.gz)
set_tests_properties(desktop_entry_valid metainfo_valid metainfo_tree_valid manual_page_valid
                     PROPERTIES FIXTURES_REQUIRED installed)

tessarin_add_qtest(tst_installed_icons SOURCES desktop/tst_installed_icons.cpp LIBS Qt6::Gui)
target_compile_definitions(tst_installed_icons PRIVATE
    ICON_THEME_DIR="${_prefix}/share/icons/hicolor" APP_ID="${TESSARIN_APP_ID}")
set_tests_properties(tst_installed_icons PROPERTIES FIXTURES_REQUIRED installed TIMEOUT 60)

# The Debian package, built the way a release is, then unpacked into a throwaway root.
# A sanitizer build makes no package worth checking.
if(NOT TESSARIN_SANITIZE)
    set(_packages ${CMAKE_CURRENT_BINARY_DIR}/desktop-package)
    add_test(NAME deb_package
             COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}
                     ${CMAKE_CPACK_COMMAND} -G DEB -B ${_packages})
    set_tests_properties(deb_package PROPERTIES FIXTURES_SETUP deb TIMEOUT 120)
    tessarin_shell_test(deb_package_installs ${_desktop}/check_deb.sh ${_packages}
                        ${TESSARIN_APP_ID})
    set_tests_properties(deb_package_installs PROPERTIES FIXTURES_REQUIRED deb)
endif()
