# Run by CPack between staging the files and packing them: signs the programs in the staged
# folder when the environment names a code-signing certificate.
if("$ENV{TESSARIN_SIGN_PKCS12}" STREQUAL "")
    return()
endif()
file(GLOB_RECURSE _programs "${CPACK_TEMPORARY_DIRECTORY}/*.exe")
foreach(program IN LISTS _programs)
    execute_process(COMMAND "${CPACK_TESSARIN_SIGN}" "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
