# The Qt that Tessarin builds for itself (for Windows, and for the web) and the source it was
# built from, whose notices the downloads carry: TESSARIN_QT_SOURCE_DIR, Debian's qt6-base
# source package unpacked; TESSARIN_QT_BUILT_FROM, the list of its files that went into what is
# shipped (written by the script that built Qt); the source package's name and version.
get_filename_component(TESSARIN_QT_PREFIX "${Qt6_DIR}/../../.." REALPATH)
set(TESSARIN_QT_SOURCE_DIR "${TESSARIN_QT_PREFIX}/download/source" CACHE PATH
    "Qt's source, Debian's qt6-base source package unpacked, whose notices the downloads carry")
set(TESSARIN_QT_BUILT_FROM "${TESSARIN_QT_PREFIX}/built-in-sources.txt")
foreach(_file debian/copyright debian/changelog LICENSES/LGPL-3.0-only.txt
              LICENSES/GPL-3.0-only.txt)
    if(NOT EXISTS "${TESSARIN_QT_SOURCE_DIR}/${_file}")
        message(FATAL_ERROR "${TESSARIN_QT_SOURCE_DIR} holds no ${_file}: "
                            "set TESSARIN_QT_SOURCE_DIR to Qt's source")
    endif()
endforeach()
if(NOT EXISTS "${TESSARIN_QT_BUILT_FROM}")
    message(FATAL_ERROR "${TESSARIN_QT_BUILT_FROM} is missing: build Qt with the script that built it")
endif()

# The source package's name and version, from the first line of its changelog.
file(STRINGS "${TESSARIN_QT_SOURCE_DIR}/debian/changelog" _entry LIMIT_COUNT 1)
if(NOT _entry MATCHES "^([a-z0-9.+-]+) \\(([^)]+)\\)")
    message(FATAL_ERROR "Cannot read the version of Qt's source package off: ${_entry}")
endif()
set(TESSARIN_QT_SOURCE_PACKAGE "${CMAKE_MATCH_1}")
set(TESSARIN_QT_SOURCE_VERSION "${CMAKE_MATCH_2}")
# As in the names of its files, without an epoch.
string(REGEX REPLACE "^[0-9]+:" "" TESSARIN_QT_SOURCE_FILE_VERSION "${TESSARIN_QT_SOURCE_VERSION}")
set(TESSARIN_QT_VERSION "${Qt6_VERSION}")

