# Read by CPack once per package it makes: the installer is named as one, and is signed when
# the environment names a code-signing certificate.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    if(NOT "$ENV{TESSARIN_SIGN_PKCS12}" STREQUAL "")
        set(CPACK_NSIS_DEFINES "!define TESSARIN_SIGN_COMMAND '\"${CPACK_TESSARIN_SIGN}\"'")
    endif()
endif()
