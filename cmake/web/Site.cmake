# The web site, in the build tree's folder "site": a complete static site that runs Tessarin in
# the browser from any folder of any host, offline once visited.
#   index.html, index.js      the page and what starts the program in it
#   words.js, messages.js     the page's own words, and their translations
#   tessarin.js, .wasm        the program; qtloader.js, Qt's loader
#   qt-i18n/qtbase_*.qm       Qt's catalogues, of the languages Qt has one for, of which the
#                             page fetches its language's only
#   fonts/                    the fonts of the scripts that Carlito and Qt's DejaVu Sans lack,
#                             of Chinese, Japanese, Korean, Thai, Urdu, Hindi, Marathi,
#                             Bengali, Punjabi, Gujarati, Tamil, Telugu, Kannada and
#                             Malayalam, each cut down to what its language's catalogues use
#                             and fetched only for that language
#   icon-*.png, manifest.webmanifest, sw.js
#                             what installs it as an app, and keeps it offline
#   licences.html             the notices of all the site carries
# Each text file has its .br and .gz beside it, for hosts that serve them as they are. The
# release's name, which every address of the page carries, is a digest of the site's files:
# the same source gives the same site, and a changed file a new release.
include(${PROJECT_SOURCE_DIR}/cmake/QtSource.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/IconDrawer.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/Copyright.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TESSARIN_SUBSET pyftsubset REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(TESSARIN_LCONVERT lconvert PATHS /usr/lib/qt6/bin REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_path(TESSARIN_QT_TRANSLATIONS qtbase_de.qm PATHS /usr/share/qt6/translations REQUIRED
    NO_CMAKE_FIND_ROOT_PATH DOC "Folder of Qt's catalogues (qtbase_de.qm and the others)")

set(_site ${PROJECT_BINARY_DIR}/site)
set(_work ${PROJECT_BINARY_DIR}/site-work)
set(_web ${PROJECT_SOURCE_DIR}/dist/web)
set(_files)

# Copies FROM, made by the targets or files after it if any, to the site as NAME.
function(tessarin_site_copy from name)
    add_custom_command(OUTPUT ${_site}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${from} ${_site}/${name}
        DEPENDS ${from} ${ARGN}
        VERBATIM)
    set(_files ${_files} ${_site}/${name} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${_site})
tessarin_site_copy(${_web}/index.js index.js)
tessarin_site_copy(${PROJECT_SOURCE_DIR}/src/web/page-words.js words.js)
tessarin_site_copy($<TARGET_FILE:tessarin> tessarin.js tessarin)
# Written by the link beside the program's .js.
add_custom_command(OUTPUT ${_site}/tessarin.wasm
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:tessarin>/tessarin.wasm ${_site}/tessarin.wasm
    DEPENDS tessarin
    VERBATIM)
list(APPEND _files ${_site}/tessarin.wasm)
tessarin_site_copy(${TESSARIN_QT_PREFIX}/plugins/platforms/qtloader.js qtloader.js)
configure_file(${_web}/manifest.webmanifest.in ${_work}/manifest.webmanifest @ONLY)
tessarin_site_copy(${_work}/manifest.webmanifest manifest.webmanifest)

foreach(size 32 192 512)
    add_custom_command(OUTPUT ${_site}/icon-${size}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_site}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${TESSARIN_ICON_DRAWER} ${PROJECT_SOURCE_DIR}/res/MAINICON.xpm ${size}
                ${_site}/icon-${size}.png
        DEPENDS ${TESSARIN_ICON_DRAWER_TARGET} ${PROJECT_SOURCE_DIR}/res/MAINICON.xpm
        VERBATIM)
    list(APPEND _files ${_site}/icon-${size}.png)
endforeach()

# The catalogues: Qt's for each language Qt has one for (for the others the program carries
# its own translation of the few of Qt's words its windows show), and the page's words from
# the program's.
list(TRANSFORM TESSARIN_LANGUAGES REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/i18n/tessarin_\\1.ts"
     OUTPUT_VARIABLE _ts_files)
set(_qt_languages)
foreach(_language IN LISTS TESSARIN_LANGUAGES)
    if(EXISTS ${TESSARIN_QT_TRANSLATIONS}/qtbase_${_language}.qm)
        tessarin_site_copy(${TESSARIN_QT_TRANSLATIONS}/qtbase_${_language}.qm
                           qt-i18n/qtbase_${_language}.qm)
        list(APPEND _qt_languages ${_language})
    endif()
endforeach()
list(JOIN _qt_languages "," TESSARIN_SITE_QT_CATALOGUES)
add_custom_command(OUTPUT ${_site}/messages.js
    COMMAND ${Python3_EXECUTABLE} ${_web}/catalogues.py messages ${_site}/messages.js
            ${_ts_files}
    DEPENDS ${_web}/catalogues.py ${_ts_files}
    VERBATIM)
list(APPEND _files ${_site}/messages.js)

# The fonts of the scripts that neither the program's Carlito nor Qt's DejaVu Sans has, each
# cut down to the characters of its language's catalogues (the program's, and Qt's or the
# program's translation of Qt's words) and fetched for that language alone: the language, the
# font under TESSARIN_FONTS (with its face, in a collection) and the Debian package it comes
# from. The Han of Japanese and of Chinese as the mainland and Taiwan write it differ, so each
# has its own face of Noto Sans CJK; Urdu has all its letters in Noto Nastaliq Urdu, so that
# one font shapes, and joins, every word.
set(TESSARIN_FONTS /usr/share/fonts CACHE PATH
    "Folder of the system's fonts, from which the site's fonts of other scripts are cut")
set(_cjk opentype/noto/NotoSansCJK-Regular.ttc)
set(_language_fonts
    ja      ${_cjk}                                         0   fonts-noto-cjk
    ko      ${_cjk}                                         1   fonts-noto-cjk
    zh_CN   ${_cjk}                                         2   fonts-noto-cjk
    zh_TW   ${_cjk}                                         3   fonts-noto-cjk
    th      truetype/noto/NotoSansThai-Regular.ttf          0   fonts-noto-core
    ur      truetype/noto/NotoNastaliqUrdu-Regular.ttf      0   fonts-noto-core
    hi      truetype/lohit-devanagari/Lohit-Devanagari.ttf  0   fonts-lohit-deva
    mr      truetype/lohit-devanagari/Lohit-Devanagari.ttf  0   fonts-lohit-deva
    bn      truetype/lohit-bengali/Lohit-Bengali.ttf        0   fonts-lohit-beng-bengali
    pa      truetype/lohit-punjabi/Lohit-Gurmukhi.ttf       0   fonts-lohit-guru
    gu      truetype/lohit-gujarati/Lohit-Gujarati.ttf      0   fonts-lohit-gujr
    ta      truetype/lohit-tamil/Lohit-Tamil.ttf            0   fonts-lohit-taml
    te      truetype/lohit-telugu/Lohit-Telugu.ttf          0   fonts-lohit-telu
    kn      truetype/lohit-kannada/Lohit-Kannada.ttf        0   fonts-lohit-knda
    ml      truetype/lohit-malayalam/Lohit-Malayalam.ttf    0   fonts-lohit-mlym)
# Each package's notice on the licences page, under its fonts' names, in this order.
set(_font_notices
    fonts-noto-cjk              "Noto Sans CJK"
    fonts-noto-core             "Noto Sans Thai and Noto Nastaliq Urdu"
    fonts-lohit-deva            "Lohit Devanagari"
    fonts-lohit-beng-bengali    "Lohit Bengali"
    fonts-lohit-guru            "Lohit Gurmukhi"
    fonts-lohit-gujr            "Lohit Gujarati"
    fonts-lohit-taml            "Lohit Tamil"
    fonts-lohit-telu            "Lohit Telugu"
    fonts-lohit-knda            "Lohit Kannada"
    fonts-lohit-mlym            "Lohit Malayalam")
set(TESSARIN_SITE_FONTS)
set(_font_packages)
while(_language_fonts)
    list(POP_FRONT _language_fonts _language _file _face _package)
    if(NOT _language IN_LIST TESSARIN_LANGUAGES)
        continue()
    endif()
    set(_source ${TESSARIN_FONTS}/${_file})
    if(NOT EXISTS ${_source})
        message(FATAL_ERROR "${_source}, the ${_language} font, is missing: install ${_package}")
    endif()
    list(APPEND _font_packages ${_package})
    # Named after the font and the language; the faces of Noto Sans CJK are CFF fonts.
    get_filename_component(_name ${_file} NAME_WLE)
    get_filename_component(_extension ${_file} LAST_EXT)
    string(REGEX REPLACE "-Regular$" "" _name ${_name})
    string(REPLACE ".ttc" ".otf" _extension ${_extension})
    set(_font fonts/${_name}-${_language}${_extension})
    set(_text ${_work}/characters-${_language}.txt)
    set(_qt_words)
    set(_qt_depends)
    set(_convert)
    if(_language IN_LIST _qt_languages)
        set(_qt_words ${_work}/qtbase_${_language}.ts)
        set(_convert COMMAND ${TESSARIN_LCONVERT}
            -i ${TESSARIN_QT_TRANSLATIONS}/qtbase_${_language}.qm -o ${_qt_words})
        set(_qt_depends ${TESSARIN_QT_TRANSLATIONS}/qtbase_${_language}.qm)
    elseif(EXISTS ${PROJECT_SOURCE_DIR}/i18n/qt/qtbase_${_language}.ts)
        set(_qt_words ${PROJECT_SOURCE_DIR}/i18n/qt/qtbase_${_language}.ts)
        set(_qt_depends ${_qt_words})
    endif()
    add_custom_command(OUTPUT ${_site}/${_font}
        ${_convert}
        COMMAND ${Python3_EXECUTABLE} ${_web}/catalogues.py characters ${_text}
                ${PROJECT_SOURCE_DIR}/i18n/tessarin_${_language}.ts ${_qt_words}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_site}/fonts
        COMMAND ${TESSARIN_SUBSET} ${_source} --font-number=${_face}
                --text-file=${_text} --layout-features=* --no-hinting --desubroutinize
                --output-file=${_site}/${_font}
        DEPENDS ${_web}/catalogues.py ${PROJECT_SOURCE_DIR}/i18n/tessarin_${_language}.ts
                ${_qt_depends} ${_source}
        COMMENT "Cutting the ${_language} font down to its catalogues' characters"
        VERBATIM)
    list(APPEND _files ${_site}/${_font})
    string(APPEND TESSARIN_SITE_FONTS "\"${_language}\": \"${_font}\", ")
endwhile()
string(REGEX REPLACE ", $" "" TESSARIN_SITE_FONTS "${TESSARIN_SITE_FONTS}")
set(TESSARIN_SITE_FONTS "{${TESSARIN_SITE_FONTS}}")
list(JOIN TESSARIN_LANGUAGES "," TESSARIN_SITE_LANGUAGES)
set(_font_licences)
while(_font_notices)
    list(POP_FRONT _font_notices _package _title)
    if(_package IN_LIST _font_packages)
        list(APPEND _font_licences ${_title} /usr/share/doc/${_package}/copyright)
    endif()
endwhile()

# The notices: Tessarin's copyright file, the paragraphs of Qt's that govern what the program
# was built from, the licences Qt is used under, emscripten's run-time libraries' and the
# fonts'.
configure_file(${_web}/licences-introduction.txt.in ${_work}/licences-introduction.txt @ONLY)
configure_file(${_web}/qt-notices-comment.txt.in ${_work}/qt-notices-comment.txt @ONLY)
set(_awk_script ${PROJECT_SOURCE_DIR}/dist/select-notices.awk)
set(_qt_notices ${_work}/${TESSARIN_QT_SOURCE_PACKAGE}.txt)
add_custom_command(OUTPUT ${_qt_notices}
    COMMAND awk -v "built_files=${TESSARIN_QT_BUILT_FROM}"
            -v "comment_file=${_work}/qt-notices-comment.txt"
            -f ${_awk_script} "${TESSARIN_QT_SOURCE_DIR}/debian/copyright" > ${_qt_notices}
    DEPENDS ${_awk_script} ${_work}/qt-notices-comment.txt "${TESSARIN_QT_BUILT_FROM}"
            "${TESSARIN_QT_SOURCE_DIR}/debian/copyright"
    VERBATIM)
set(_licences
    "Tessarin" ${PROJECT_BINARY_DIR}/dist/copyright
    "Qt" ${_qt_notices}
    "GNU Lesser General Public License version 3" ${TESSARIN_QT_SOURCE_DIR}/LICENSES/LGPL-3.0-only.txt
    "GNU General Public License version 3" ${TESSARIN_QT_SOURCE_DIR}/LICENSES/GPL-3.0-only.txt
    "emscripten and its run-time libraries" /usr/share/doc/emscripten/copyright
    ${_font_licences})
add_custom_command(OUTPUT ${_site}/licences.html
    COMMAND ${Python3_EXECUTABLE} ${_web}/licences.py ${_site}/licences.html
            ${_work}/licences-introduction.txt ${_licences}
    DEPENDS ${_web}/licences.py ${_work}/licences-introduction.txt ${_qt_notices}
            ${PROJECT_BINARY_DIR}/dist/copyright
    VERBATIM)
list(APPEND _files ${_site}/licences.html)

# Last, the release's name and what it names: the page and the service worker, then every
# file compressed.
add_custom_command(OUTPUT ${_site}/index.html ${_site}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${_site} "-DFILES=${_files}"
            -DINDEX=${_web}/index.html.in -DWORKER=${_web}/sw.js.in
            "-DPROJECT_DESCRIPTION=${PROJECT_DESCRIPTION}"
            "-DTESSARIN_SITE_LANGUAGES=${TESSARIN_SITE_LANGUAGES}"
            "-DTESSARIN_SITE_FONTS=${TESSARIN_SITE_FONTS}"
            "-DTESSARIN_SITE_QT_CATALOGUES=${TESSARIN_SITE_QT_CATALOGUES}"
            -P ${CMAKE_CURRENT_LIST_DIR}/Release.cmake
    DEPENDS ${_files} ${_web}/index.html.in ${_web}/sw.js.in
            ${CMAKE_CURRENT_LIST_DIR}/Release.cmake
    COMMENT "Naming the release and compressing the site"
    VERBATIM)
add_custom_target(site ALL DEPENDS ${_site}/index.html ${_site}/sw.js)
