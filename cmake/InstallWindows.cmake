# Installation on Windows: one folder with tessarin.exe and exactly the Qt and MinGW run-time
# libraries and plugins it loads, packed by CPack as a portable zip, as an NSIS installer and
# as a Windows Installer package.

# Everything sits beside the program, where Windows and Qt look first.
install(TARGETS tessarin RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
# The platform plugin draws the windows; the style plugin gives the controls the look of the
# Windows version they run on: the Vista look on Windows 10, the Windows 11 look there; the
# one plugin holds both. The pictures are compiled in, so no image format plugin.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin> DESTINATION styles)

# The compiler's own run-time libraries, which the program and Qt both link. Copies in the
# build tree, with Qt's folder, are where the tests find them under Wine, also where the
# compiler is not (scripts/windows-chroot.sh).
set(_runtime_dir ${PROJECT_BINARY_DIR}/windows-runtime)
set(TESSARIN_WINDOWS_RUNTIME_DIRS $<TARGET_FILE_DIR:Qt6::Core> ${_runtime_dir})
set(TESSARIN_RUNTIME_LIBRARIES)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${library} is")
    endif()
    install(FILES ${_path} DESTINATION .)
    list(APPEND TESSARIN_RUNTIME_LIBRARIES ${_path})
    file(COPY ${_path} DESTINATION ${_runtime_dir})
endforeach()

# The notices of Qt and of the run-time libraries, in a folder of their own; the program's
# licence and that of the font it carries, with a word on that folder.
include(${CMAKE_CURRENT_LIST_DIR}/windows/Notices.cmake)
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
# unpack and run anywhere, Tessarin-VERSION-win64-setup.exe, and Tessarin-VERSION-win64.msi
# for administrators who deploy it to many computers.
set(CPACK_PACKAGE_NAME Tessarin)
set(CPACK_PACKAGE_VENDOR "${TESSARIN_MAKER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TESSARIN_WEB_ADDRESS}")
set(CPACK_PACKAGE_FILE_NAME "Tessarin-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tessarin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tessarin)
# The installer's licence page shows the same file as the folder: the font's licence too.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/dist/copyright)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR NSIS ZIP External)

# The Windows Installer package is made by wixl from the staged files (see there). Its upgrade
# code is Tessarin's for good: every version's package carries it, so that a newer one
# replaces an older one.
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows/WindowsInstallerPackage.cmake)
set(CPACK_TESSARIN_MSI_SOURCE ${PROJECT_SOURCE_DIR}/dist/windows/tessarin.wxs)
set(CPACK_TESSARIN_MSI_UPGRADE_CODE D1E36DD2-26B0-49A8-8E5D-77AD1AF36370)

# The installer is our own script (cmake/windows/NSIS.template.in), which CPack fills in with
# the files to install and remove. It installs for the current user or for all users; see there.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
set(CPACK_NSIS_PACKAGE_NAME Tessarin)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/MAINICON.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/MAINICON.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "${TESSARIN_WEB_ADDRESS}")

# The installer speaks the program's languages: the installer tool's words for its standard
# pages, and our own few messages from the same catalogues as the desktop entry's. (Their
# completeness is checked in the Linux build, by dist/translations.sh.)
include(${CMAKE_CURRENT_LIST_DIR}/Catalogues.cmake)
find_path(TESSARIN_NSIS_LANGUAGE_FILES English.nsh
    PATHS "/usr/share/nsis/Contrib/Language files" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    DOC "The installer tool's language files")
if(NOT TESSARIN_NSIS_LANGUAGE_FILES)
    message(FATAL_ERROR "NSIS's language files are missing: install nsis")
endif()
set(_strings ${PROJECT_SOURCE_DIR}/dist/windows/installer-strings.xml)
set(_merged ${PROJECT_BINARY_DIR}/dist/installer-strings.xml)
set(CPACK_TESSARIN_INSTALLER_LANGUAGES ${PROJECT_BINARY_DIR}/dist/installer-languages.nsh)
add_custom_command(OUTPUT ${CPACK_TESSARIN_INSTALLER_LANGUAGES}
    COMMAND ${TESSARIN_MSGFMT_COMMAND} --xml --language=TessarinInstaller --template=${_strings}
            -d ${TESSARIN_PO_LINKED} -o ${_merged}
    COMMAND ${PROJECT_SOURCE_DIR}/dist/windows/installer-languages.sh ${_merged}
            ${CPACK_TESSARIN_INSTALLER_LANGUAGES} ${TESSARIN_NSIS_LANGUAGE_FILES}
            ${TESSARIN_LANGUAGES}
    DEPENDS ${_strings} ${TESSARIN_PO_FILES} ${PROJECT_SOURCE_DIR}/i18n/LINGUAS
            ${PROJECT_SOURCE_DIR}/dist/its/tessarin.loc
            ${PROJECT_SOURCE_DIR}/dist/its/tessarin-installer.its
            ${PROJECT_SOURCE_DIR}/dist/windows/installer-languages.sh
            ${PROJECT_SOURCE_DIR}/dist/windows/nsis-languages.txt
    COMMENT "Translating the installer's messages"
    VERBATIM)
add_custom_target(installer_languages ALL DEPENDS ${CPACK_TESSARIN_INSTALLER_LANGUAGES})

# With a code-signing certificate in the environment when packing, the program in both
# packages, the uninstaller and the installer are signed (cmake/windows/CPackOptions.cmake).
# Then every file is dated to the release, which both packages keep.
set(CPACK_TESSARIN_SIGN ${PROJECT_SOURCE_DIR}/dist/windows/sign.sh)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows/SignProgram.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/windows/DateFiles.cmake)

# The packages carry the date of the release, the first entry's in the changelog, unless
# SOURCE_DATE_EPOCH gives another when packing: the same source gives the same packages,
# wherever and whenever they are built.
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/changelog.in _release_line REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^.*>  " "" _release_date "${_release_line}")
execute_process(COMMAND date --date=${_release_date} +%s
                OUTPUT_VARIABLE CPACK_TESSARIN_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# The installer's own name differs from the zip's.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows/CPackOptions.cmake)
include(CPack)
