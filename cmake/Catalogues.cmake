# The gettext catalogues of the desktop entry, the metainfo and the Windows installer's own
# messages (i18n/desktop), one a language of i18n/LINGUAS, and how msgfmt merges them.
find_program(TESSARIN_MSGFMT msgfmt REQUIRED)
set(TESSARIN_PO_DIR ${PROJECT_SOURCE_DIR}/i18n/desktop)
list(TRANSFORM TESSARIN_LANGUAGES PREPEND ${TESSARIN_PO_DIR}/ OUTPUT_VARIABLE TESSARIN_PO_FILES)
list(TRANSFORM TESSARIN_PO_FILES APPEND .po)

# msgfmt merges the catalogues that a LINGUAS file beside them names, and LINGUAS in the
# environment only narrows that list. So it reads a folder in the build tree holding the list
# as LINGUAS and links to the catalogues, with the same list in LINGUAS, so that the caller's
# cannot narrow it; GETTEXTDATADIRS finds the translation rules of our XML files.
set(TESSARIN_PO_LINKED ${PROJECT_BINARY_DIR}/dist/po)
list(JOIN TESSARIN_LANGUAGES "\n" _linguas)
file(CONFIGURE OUTPUT ${TESSARIN_PO_LINKED}/LINGUAS CONTENT "${_linguas}\n")
foreach(po IN LISTS TESSARIN_PO_FILES)
    get_filename_component(_po_name ${po} NAME)
    file(CREATE_LINK ${po} ${TESSARIN_PO_LINKED}/${_po_name} SYMBOLIC)
endforeach()
list(JOIN TESSARIN_LANGUAGES " " _linguas)
set(TESSARIN_MSGFMT_COMMAND ${CMAKE_COMMAND} -E env "LINGUAS=${_linguas}"
    GETTEXTDATADIRS=${PROJECT_SOURCE_DIR}/dist ${TESSARIN_MSGFMT})
