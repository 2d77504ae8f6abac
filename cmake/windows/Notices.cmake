# The notices the Windows downloads owe for what they carry besides Tessarin's own code, in
# the folder "licences" beside the program, each taken from the source it describes:
#   qt6-base.txt       Qt: the paragraphs of Debian's copyright file of Qt's source package
#                      that govern the files the Qt libraries and plugins were built from
#                      (the list scripts/windows-qt.sh writes), and what Qt was built from
#   LGPL-3.0-only.txt  the licence Tessarin uses Qt under, and the GPL it adds to, from Qt's
#   GPL-3.0-only.txt   own LICENSES folder
#   gcc-mingw-w64.txt  the compiler's run-time libraries and the start-up code linked into
#   mingw-w64.txt      every file: the copyright files of the Debian packages they come from,
#                      named after those packages' sources
# TESSARIN_COPYRIGHT_COMMENT says what is in it, for the header of Tessarin's own copyright
# file (Copyright.cmake).

include(${PROJECT_SOURCE_DIR}/cmake/QtSource.cmake)

set(TESSARIN_NOTICES "${PROJECT_BINARY_DIR}/licences")
set(_notices_comment "${PROJECT_BINARY_DIR}/dist/qt-notices-comment.txt")
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/qt-notices-comment.txt.in
               "${_notices_comment}" @ONLY)
set(_notices
    "${TESSARIN_NOTICES}/${TESSARIN_QT_SOURCE_PACKAGE}.txt"
    "${TESSARIN_NOTICES}/LGPL-3.0-only.txt" "${TESSARIN_NOTICES}/GPL-3.0-only.txt")
set(_awk_script ${PROJECT_SOURCE_DIR}/dist/select-notices.awk)
add_custom_command(OUTPUT ${_notices}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${TESSARIN_NOTICES}"
    COMMAND awk -v "built_files=${TESSARIN_QT_BUILT_FROM}" -v "comment_file=${_notices_comment}"
            -f ${_awk_script} "${TESSARIN_QT_SOURCE_DIR}/debian/copyright"
            > "${TESSARIN_NOTICES}/${TESSARIN_QT_SOURCE_PACKAGE}.txt"
    COMMAND ${CMAKE_COMMAND} -E copy "${TESSARIN_QT_SOURCE_DIR}/LICENSES/LGPL-3.0-only.txt"
            "${TESSARIN_QT_SOURCE_DIR}/LICENSES/GPL-3.0-only.txt" "${TESSARIN_NOTICES}"
    DEPENDS ${_awk_script} "${_notices_comment}" "${TESSARIN_QT_BUILT_FROM}"
            "${TESSARIN_QT_SOURCE_DIR}/debian/copyright"
    COMMENT "Selecting the notices of what the Qt libraries were built from"
    VERBATIM)

# The run-time libraries beside the program (TESSARIN_RUNTIME_LIBRARIES), and the start-up
# code and helpers linked into it, by the Debian packages that hold them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=crt2.o
                OUTPUT_VARIABLE _startup OUTPUT_STRIP_TRAILING_WHITESPACE)
set(TESSARIN_RUNTIME_NOTICES)
foreach(_library IN LISTS TESSARIN_RUNTIME_LIBRARIES _startup)
    get_filename_component(_library "${_library}" REALPATH)
    execute_process(COMMAND dpkg-query --search "${_library}"
                    OUTPUT_VARIABLE _owner OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ":.*" "" _package "${_owner}")
    execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package}" ${_package}
                    OUTPUT_VARIABLE _source OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(_copyright "/usr/share/doc/${_package}/copyright")
    if(NOT EXISTS "${_copyright}")
        message(FATAL_ERROR "${_package}, which holds ${_library}, has no ${_copyright}")
    endif()
    if(NOT "${_source}.txt" IN_LIST TESSARIN_RUNTIME_NOTICES)
        list(APPEND TESSARIN_RUNTIME_NOTICES "${_source}.txt")
        list(APPEND _notices "${TESSARIN_NOTICES}/${_source}.txt")
        add_custom_command(OUTPUT "${TESSARIN_NOTICES}/${_source}.txt"
            COMMAND ${CMAKE_COMMAND} -E copy "${_copyright}" "${TESSARIN_NOTICES}/${_source}.txt"
            DEPENDS "${_copyright}"
            VERBATIM)
    endif()
endforeach()
add_custom_target(notices ALL DEPENDS ${_notices})
install(DIRECTORY "${TESSARIN_NOTICES}/" DESTINATION licences)

# What Tessarin's own copyright file says of them, in its header: the downloads' prominent
# notice that they carry Qt, and where its licences are.
list(JOIN TESSARIN_RUNTIME_NOTICES " and " TESSARIN_RUNTIME_NOTICES)
file(READ ${PROJECT_SOURCE_DIR}/dist/windows/copyright-comment.txt.in _comment)
string(CONFIGURE "${_comment}" _comment @ONLY)
string(STRIP "${_comment}" _comment)
string(REPLACE "\n\n" "\n.\n" _comment "${_comment}")
string(REPLACE "\n" "\n " _comment "${_comment}")
set(TESSARIN_COPYRIGHT_COMMENT "\nComment:\n ${_comment}")
