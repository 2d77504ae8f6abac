# The program's translations: a Qt Linguist source per language in this folder, compiled and
# built into the program (under :/i18n/) by src/CMakeLists.txt. `cmake --build BUILD --target
# update_translations` brings the sources up to date with the forms' and the code's strings.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(_i18n ${PROJECT_SOURCE_DIR}/i18n)
# The one list of languages, in gettext's LINGUAS format; the desktop files, the Windows
# installer and the tests take theirs from here too.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_i18n}/LINGUAS)
file(STRINGS ${_i18n}/LINGUAS _linguas REGEX "^[^#]")
list(TRANSFORM _linguas STRIP)
list(FILTER _linguas EXCLUDE REGEX "^(#|$)")
set(TESSARIN_LANGUAGES ${_linguas} CACHE INTERNAL "Languages the program is translated into")
set(TESSARIN_LUPDATE_OPTIONS -no-obsolete -locations none CACHE INTERNAL "")
list(TRANSFORM TESSARIN_LANGUAGES PREPEND ${_i18n}/tessarin_ OUTPUT_VARIABLE _ts_files)
list(TRANSFORM _ts_files APPEND .ts)

# An unfinished or missing translation stops the build: each catalogue must translate every
# string the program shows.
file(GLOB _qt_ts_files CONFIGURE_DEPENDS ${_i18n}/qt/qtbase_*.ts)
add_custom_target(tessarin_translations_complete
    COMMAND ${CMAKE_COMMAND} "-DTS_FILES=${_ts_files};${_qt_ts_files}" -P ${_i18n}/CheckComplete.cmake
    COMMENT "Checking that every translation is finished"
    VERBATIM)
set(TESSARIN_TS_FILES ${_ts_files})
