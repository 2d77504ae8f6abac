# Read by Qt's own build (CMAKE_PROJECT_INCLUDE). Qt builds its own sources in batches (a
# unity build), but leaves some large parts file by file, though they build in batches:
# - the libraries it bundles: the text shaper (which its makers build as one source
#   themselves), the font rasteriser, the PNG and the regular expression libraries;
# - QtGui, whose batches Qt turns off on Windows for clashes between some of its sources. The
#   sources that clash with another (the two Direct3D back ends, one of the two Windows font
#   sources that each define the same table, and the Windows font database, whose constant
#   the general one defines as a macro) are left out of the batches; so are, as always, the
#   sources Qt marks as unfit for them (processor-specific ones, those without the
#   precompiled header).
# QtTest's precompiled header is left out: it takes longer to make than the one batch of
# QtTest's own sources it would serve.

# Builds the sources of a bundled library, which Qt marks as unfit for batches, in batches.
function(tessarin_bundled_in_batches target directory)
    get_target_property(sources ${target} SOURCES)
    list(TRANSFORM sources PREPEND "${directory}/" REGEX "^[^/$]")
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION OFF)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON ${ARGN})
endfunction()

function(tessarin_qt_batches)
    set(third_party "${CMAKE_SOURCE_DIR}/src/3rdparty")
    # In one batch, the shaper's subsetter's repacker is compiled in as well, and needs its
    # context, which the shaper's own one-source build of the subsetter compiles too.
    target_sources(BundledHarfbuzz PRIVATE
                   "${third_party}/harfbuzz-ng/src/graph/gsubgpos-context.cc")
    tessarin_bundled_in_batches(BundledHarfbuzz "${third_party}/harfbuzz-ng"
                                UNITY_BUILD_BATCH_SIZE 0)
    tessarin_bundled_in_batches(BundledFreetype "${third_party}/freetype")
    tessarin_bundled_in_batches(BundledLibpng "${third_party}/libpng")
    # Each of these defines the interlacing tables that the progressive reader defines too.
    set_source_files_properties("${third_party}/libpng/pngrutil.c"
                                "${third_party}/libpng/pngwutil.c" TARGET_DIRECTORY BundledLibpng
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    tessarin_bundled_in_batches(BundledPcre2 "${third_party}/pcre2")
    set_target_properties(Gui PROPERTIES UNITY_BUILD ON)
    set_source_files_properties(
        "${CMAKE_SOURCE_DIR}/src/gui/rhi/qrhid3d11.cpp"
        "${CMAKE_SOURCE_DIR}/src/gui/rhi/qrhid3d12.cpp"
        "${CMAKE_SOURCE_DIR}/src/gui/text/windows/qwindowsfontengine.cpp"
        "${CMAKE_SOURCE_DIR}/src/gui/text/windows/qwindowsfontdatabase.cpp"
        TARGET_DIRECTORY Gui PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    set_target_properties(Test PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL tessarin_qt_batches)
