# Writes each of FILES' .br and .gz beside it, for hosts that serve them as they are: brotli at
# its best, and gzip at its best without a name or time in its header, so that the same file
# gives the same copies. Run as a script (cmake -DFILES=... -P), or included after FILES is set.
foreach(_file IN LISTS FILES)
    execute_process(COMMAND brotli --force --best --output=${_file}.br ${_file}
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND gzip --best --no-name --force --keep ${_file}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
