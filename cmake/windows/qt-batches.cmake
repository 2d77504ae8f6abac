# Read by Qt's own build (CMAKE_PROJECT_INCLUDE). Qt builds its own sources in batches (a
# unity build), but leaves two large parts file by file, though both build in batches:
# - the text shaper it bundles, which its makers build as one source themselves: its sixty
#   sources take as long as a hundred of Qt's own;
# - QtGui, whose batches Qt turns off on Windows for clashes between some of its sources. The
#   sources that clash with another (the two Direct3D back ends, and one of the two Windows
#   font sources that each define the same table) are left out of the batches; so are, as
#   always, the sources Qt marks as unfit for them (processor-specific ones, those without
#   the precompiled header).
function(tessarin_qt_batches)
    # Qt marks the sources of its bundled libraries as unfit for batches; the shaper's are not.
    set(harfbuzz "${CMAKE_SOURCE_DIR}/src/3rdparty/harfbuzz-ng")
    get_target_property(sources BundledHarfbuzz SOURCES)
    list(TRANSFORM sources PREPEND "${harfbuzz}/" REGEX "^[^/$]")
    set_source_files_properties(${sources} TARGET_DIRECTORY BundledHarfbuzz
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION OFF)
    # In one batch, the subsetter's repacker is compiled in as well, and needs its context,
    # which the shaper's own one-source build of the subsetter compiles too.
    target_sources(BundledHarfbuzz PRIVATE "${harfbuzz}/src/graph/gsubgpos-context.cc")
    set_target_properties(BundledHarfbuzz PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    set_target_properties(Gui PROPERTIES UNITY_BUILD ON)
    set_source_files_properties(
        "${CMAKE_SOURCE_DIR}/src/gui/rhi/qrhid3d11.cpp"
        "${CMAKE_SOURCE_DIR}/src/gui/rhi/qrhid3d12.cpp"
        "${CMAKE_SOURCE_DIR}/src/gui/text/windows/qwindowsfontengine.cpp"
        TARGET_DIRECTORY Gui PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL tessarin_qt_batches)
