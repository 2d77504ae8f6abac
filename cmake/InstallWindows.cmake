# Installation on Windows: one folder with tessarin.exe and exactly the Qt and MinGW run-time
# libraries and plugins it loads, packed by CPack as a portable zip and as an NSIS installer.

# Everything sits beside the program, where Windows and Qt look first.
install(TARGETS tessarin RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
# The platform plugin draws the windows; the style plugin gives the controls the look of the
# Windows version they run on. The pictures are compiled in, so no image format plugin.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# Qt 6.7 and later keep the Vista style, and the Windows 11 one beside it, in one plugin of
# another name.
if(TARGET Qt6::QModernWindowsStylePlugin)
    set(TESSARIN_WINDOWS_STYLE_PLUGIN Qt6::QModernWindowsStylePlugin)
else()
    set(TESSARIN_WINDOWS_STYLE_PLUGIN Qt6::QWindowsVistaStylePlugin)
endif()
install(FILES $<TARGET_FILE:${TESSARIN_WINDOWS_STYLE_PLUGIN}> DESTINATION styles)

# The compiler's own run-time libraries, which the program and Qt both link. Their folders,
# with Qt's, are where the tests find them under Wine.
set(TESSARIN_WINDOWS_RUNTIME_DIRS $<TARGET_FILE_DIR:Qt6::Core>)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${library} is")
    endif()
    install(FILES ${_path} DESTINATION .)
    get_filename_component(_dir ${_path} DIRECTORY)
    list(APPEND TESSARIN_WINDOWS_RUNTIME_DIRS ${_dir})
endforeach()

# The program's licence and that of the font it carries.
include(${CMAKE_CURRENT_LIST_DIR}/Copyright.cmake)
install(FILES ${PROJECT_BINARY_DIR}/dist/copyright DESTINATION . RENAME LICENSE.txt)

# A stripped install (cmake --install --strip, and the packages) strips the libraries as
# well as the program: the compiler's run-time library alone sheds 20 MB of symbols.
set(_strip_libraries [[
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE _libraries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
        foreach(_library IN LISTS _libraries)
            execute_process(COMMAND "@CMAKE_STRIP@" --strip-unneeded "${_library}"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]])
string(CONFIGURE "${_strip_libraries}" _strip_libraries @ONLY)
install(CODE "${_strip_libraries}")

# The packages: cpack in the build directory makes Tessarin-VERSION-win64.zip, a folder to
# unpack and run anywhere, and Tessarin-VERSION-win64-setup.exe.
set(CPACK_PACKAGE_NAME Tessarin)
set(CPACK_PACKAGE_VENDOR "${TESSARIN_MAKER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TESSARIN_WEB_ADDRESS}")
set(CPACK_PACKAGE_FILE_NAME "Tessarin-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tessarin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tessarin)
set(CPACK_PACKAGE_EXECUTABLES tessarin Tessarin)
# The installer's licence page shows the same file as the folder: the font's licence too.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/dist/copyright)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR NSIS ZIP)

# Under Program Files, with a Start-menu shortcut and an entry in the list of installed
# programs whose uninstaller removes it all again. /S installs or uninstalls silently.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Tessarin)
set(CPACK_NSIS_DISPLAY_NAME Tessarin)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/MAINICON.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/MAINICON.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME tessarin.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN tessarin.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "${TESSARIN_WEB_ADDRESS}")
set(CPACK_NSIS_CONTACT "${TESSARIN_CONTACT_EMAIL}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for a 64-bit program: it writes the registry's own 64-bit view.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The installer keeps its folder in the maker's registry key; the uninstaller takes the key
# away too once nothing else of the maker's is in it. (Each backslash is written four times:
# CPack reads the value once more before NSIS sees it.)
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'")
# The installer's own name differs from the zip's.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows/CPackOptions.cmake)
include(CPack)
