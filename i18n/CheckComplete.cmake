# Fails when a translation source is missing or holds a string left unfinished.
# Usage: cmake -DTS_FILES="a.ts;b.ts" -P CheckComplete.cmake
foreach(ts IN LISTS TS_FILES)
    if(NOT EXISTS "${ts}")
        message(FATAL_ERROR "${ts} is missing")
    endif()
    file(STRINGS "${ts}" unfinished REGEX "type=\"unfinished\"")
    list(LENGTH unfinished count)
    if(count GREATER 0)
        message(FATAL_ERROR "${ts}: ${count} unfinished translation(s)")
    endif()
endforeach()
