# Run by CPack's External generator once the files are staged (and signed and dated, by
# CPACK_PRE_BUILD_SCRIPTS): packs the staged folder as Tessarin-VERSION-win64.msi with wixl,
# from dist/windows/tessarin.wxs and a list of the staged files that wixl-heat writes. So the
# MSI installs exactly the files the zip and the setup program hold.
#
# The same source gives the same bytes: wixl dates the package and its cabinet by the clock,
# so it runs at the release's time under faketime, and the package code, which wixl draws at
# random, is then set to one derived from what the package holds.

set(_stage "${CPACK_TEMPORARY_DIRECTORY}")
set(_work "${CPACK_TOPLEVEL_DIRECTORY}/msi")
set(_version "${CPACK_PACKAGE_VERSION}")
set(_msi "${CPACK_TOPLEVEL_DIRECTORY}/Tessarin-${_version}-win64.msi")
file(REMOVE_RECURSE "${_work}")
file(MAKE_DIRECTORY "${_work}")

# Runs a command and stops with its output when it fails. The arguments are taken as given,
# a semicolon in one too (the package's template "x64;1033").
function(run)
    cmake_parse_arguments(PARSE_ARGV 0 _run "" "" "")
    execute_process(COMMAND ${_run_UNPARSED_ARGUMENTS} RESULT_VARIABLE _status
                    ERROR_VARIABLE _errors OUTPUT_VARIABLE _output)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "${ARGV0} failed (${_status}):\n${_output}${_errors}")
    endif()
endfunction()

# The staged files but the program, which the package names itself for its shortcut.
file(GLOB_RECURSE _files RELATIVE "${_stage}" "${_stage}/*")
list(REMOVE_ITEM _files tessarin.exe)
list(SORT _files)
list(TRANSFORM _files PREPEND "${_stage}/" OUTPUT_VARIABLE _paths)
list(JOIN _paths "\n" _list)
file(WRITE "${_work}/files.txt" "${_list}\n")
execute_process(COMMAND wixl-heat --prefix "${_stage}/" --component-group StagedFiles
                        --directory-ref INSTALLDIR --var var.StageDir --win64
                INPUT_FILE "${_work}/files.txt" OUTPUT_VARIABLE _heat COMMAND_ERROR_IS_FATAL ANY)
# wixl-heat names the folders at random; in the order it lists them, they are named alike
# from build to build.
string(REGEX MATCHALL "Directory Id=\"dir[0-9A-F]+\"" _folders "${_heat}")
set(_number 0)
foreach(_folder IN LISTS _folders)
    math(EXPR _number "${_number} + 1")
    string(REGEX REPLACE "^Directory Id=\"(.*)\"$" "\\1" _id "${_folder}")
    string(REPLACE "\"${_id}\"" "\"StagedFolder${_number}\"" _heat "${_heat}")
endforeach()
file(WRITE "${_work}/files.wxs" "${_heat}")

# One product code a version: building a version again gives the same product, and a newer
# version is another product of the same upgrade code, which replaces it. The package code
# names these very contents.
string(UUID _product_code NAMESPACE "${CPACK_TESSARIN_MSI_UPGRADE_CODE}" NAME "${_version}"
       TYPE SHA1 UPPER)
set(_contents "${_version}")
foreach(_file IN ITEMS tessarin.exe ${_files})
    file(SHA256 "${_stage}/${_file}" _hash)
    string(APPEND _contents " ${_file}=${_hash}")
endforeach()
file(SHA256 "${CPACK_TESSARIN_MSI_SOURCE}" _hash)
string(APPEND _contents " wxs=${_hash}")
string(UUID _package_code NAMESPACE "${_product_code}" NAME "${_contents}" TYPE SHA1 UPPER)

execute_process(COMMAND date --utc --date=@$ENV{SOURCE_DATE_EPOCH} "+%Y-%m-%d %H:%M:%S"
                OUTPUT_VARIABLE _time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(_at_release_time env TZ=UTC faketime -f "${_time}")
run(${_at_release_time} wixl --arch x64 -o "${_msi}"
    -D Win64=yes -D "Version=${_version}" -D "ProductCode=${_product_code}"
    -D "UpgradeCode=${CPACK_TESSARIN_MSI_UPGRADE_CODE}" -D "Maker=${CPACK_PACKAGE_VENDOR}"
    -D "Description=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
    -D "WebAddress=${CPACK_PACKAGE_HOMEPAGE_URL}" -D "Icon=${CPACK_NSIS_MUI_ICON}"
    -D "StageDir=${_stage}" "${CPACK_TESSARIN_MSI_SOURCE}" "${_work}/files.wxs")
run(${_at_release_time} msibuild "${_msi}" -s "Tessarin ${_version}" "${CPACK_PACKAGE_VENDOR}"
    "x64;1033" "{${_package_code}}")

if(NOT "$ENV{TESSARIN_SIGN_PKCS12}" STREQUAL "")
    run("${CPACK_TESSARIN_SIGN}" "${_msi}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${_msi}")
