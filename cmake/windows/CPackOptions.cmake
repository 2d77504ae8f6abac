# Read by CPack once per package it makes: the installer is named as one, and is signed when
# the environment names a code-signing certificate; the description of the staged files that
# the External generator writes beside the MSI is named after it.

# The release's date for what CPack dates itself (the zip's entries), unless the environment
# gives one; the zip keeps local times, so they are taken in UTC.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TESSARIN_RELEASE_EPOCH}")
endif()
set(ENV{TZ} UTC)

if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    if(NOT "$ENV{TESSARIN_SIGN_PKCS12}" STREQUAL "")
        set(CPACK_NSIS_DEFINES "!define TESSARIN_SIGN_COMMAND '\"${CPACK_TESSARIN_SIGN}\"'")
    endif()
endif()
if(CPACK_GENERATOR STREQUAL "External")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-msi")
endif()
