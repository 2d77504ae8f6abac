# The copyright file, for the Debian package and the Windows folder alike: the program's own
# licence and that of the font it carries, in Debian's machine-readable format, written to
# dist/copyright in the build tree. The program's licence text is taken from LICENSE: the
# holders from its copyright line, the text from the permission notice on, each line
# indented by one space and empty lines written as " .". TESSARIN_COPYRIGHT_COMMENT, when set,
# is the header's Comment field.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _license)
if(NOT _license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(Permission .*)$")
    message(FATAL_ERROR "LICENSE has no copyright line followed by the permission notice")
endif()
set(TESSARIN_LICENSE_HOLDERS "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" _license_text)
string(REPLACE "\n\n" "\n.\n" _license_text "${_license_text}")
string(REPLACE "\n" "\n " _license_text "${_license_text}")
set(TESSARIN_LICENSE_TEXT " ${_license_text}")
configure_file(${PROJECT_SOURCE_DIR}/dist/copyright.in ${PROJECT_BINARY_DIR}/dist/copyright @ONLY)
