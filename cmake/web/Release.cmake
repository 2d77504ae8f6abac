# Run by the site's build (Site.cmake) once all its files are in SITE: names the release after a
# digest of FILES, writes the page (INDEX) and the service worker (WORKER) with that name, and
# writes each text file's .br and .gz beside it.
set(_digests)
set(_core)
foreach(_file IN LISTS FILES)
    file(SHA256 ${_file} _digest)
    file(RELATIVE_PATH _name ${SITE} ${_file})
    string(APPEND _digests "${_digest}  ${_name}\n")
    # What the program needs in every language; the service worker keeps those at once.
    if(NOT _name MATCHES "^(qt-i18n|fonts)/|^licences.html$")
        list(APPEND _core "\"${_name}?@TESSARIN_RELEASE@\"")
    endif()
endforeach()
# The page and the worker are made from their templates and what is filled in.
foreach(_template ${INDEX} ${WORKER})
    file(SHA256 ${_template} _digest)
    string(APPEND _digests "${_digest}\n")
endforeach()
string(APPEND _digests
       "${TESSARIN_SITE_LANGUAGES}\n${TESSARIN_SITE_QT_CATALOGUES}\n${TESSARIN_SITE_FONTS}\n")
string(SHA256 TESSARIN_RELEASE "${_digests}")
string(SUBSTRING ${TESSARIN_RELEASE} 0 12 TESSARIN_RELEASE)
list(PREPEND _core "\"./\"")
list(JOIN _core ", " TESSARIN_SITE_CORE)
string(CONFIGURE "[${TESSARIN_SITE_CORE}]" TESSARIN_SITE_CORE @ONLY)
configure_file(${INDEX} ${SITE}/index.html @ONLY)
configure_file(${WORKER} ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/release.txt "${TESSARIN_RELEASE}\n")

file(GLOB_RECURSE FILES ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.webmanifest
     ${SITE}/*.qm ${SITE}/*.otf ${SITE}/*.ttf)
include(${CMAKE_CURRENT_LIST_DIR}/Compress.cmake)
