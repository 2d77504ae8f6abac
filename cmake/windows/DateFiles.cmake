# Run by CPack between staging the files and packing them, after signing: dates every staged
# file and folder to the release (SOURCE_DATE_EPOCH, see CPackOptions.cmake), since the
# installer keeps the dates its files had when packed.
file(GLOB_RECURSE _staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${_staged}
                        "${CPACK_TEMPORARY_DIRECTORY}"
                COMMAND_ERROR_IS_FATAL ANY)
