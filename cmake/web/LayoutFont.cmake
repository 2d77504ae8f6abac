# The browser's copy of the layout font, which every visitor downloads before the dice show:
# Carlito cut down to printable ASCII, Latin-1, the Latin, Greek and Cyrillic letters and the
# punctuation the program's catalogues use, with its metrics, hinting and layout features as
# they are, so that every window is laid out as with the whole font. Typed text it lacks comes
# from the font Qt's web platform carries, as on the desktop from the desktop's fonts.
# Sets _layout_font to it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TESSARIN_SUBSET pyftsubset REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(GLOB _catalogues ${PROJECT_SOURCE_DIR}/i18n/tessarin_*.ts)
set(_layout_font ${CMAKE_CURRENT_BINARY_DIR}/layout-font/Carlito-Regular.ttf)
set(_characters ${CMAKE_CURRENT_BINARY_DIR}/layout-font/characters.txt)
add_custom_command(OUTPUT ${_layout_font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/layout-font
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/dist/web/catalogues.py characters
            ${_characters} ${_catalogues}
    COMMAND ${TESSARIN_SUBSET} ${TESSARIN_LAYOUT_FONT} --text-file=${_characters}
            --unicodes=U+0020-007E,U+00A0-00FF --layout-features=* --name-IDs=*
            --notdef-outline --output-file=${_layout_font}
    DEPENDS ${TESSARIN_LAYOUT_FONT} ${_catalogues} ${PROJECT_SOURCE_DIR}/dist/web/catalogues.py
    COMMENT "Cutting the layout font down to what the catalogues use"
    VERBATIM)
