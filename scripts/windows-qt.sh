#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian 13's own Qt source with Debian 13's MinGW-w64 cross
# compiler, once per machine, and prints the folder that holds it. Elsewhere than on Debian 13
# it runs in the Debian 13 system that scripts/windows-chroot.sh keeps, so that the Windows
# program carries the same Qt, 6.8, a long-term release, whichever Debian builds it.
#
# Only what Tessarin and its tests use is built: QtCore, QtGui, QtWidgets, QtTest, the Windows
# platform plugin, the Windows style plugin and the offscreen platform plugin the widget tests
# run on. The result is kept outside the clone, in a folder named after the Qt version and a
# digest of the options and the compiler, so later runs and other clones reuse it; a target
# added to the list is built into the same folder. Qt's host tools (moc, uic, rcc) are Debian's
# own.
#
# The same source and options give the same Qt to the byte, whichever folder it is built in.
#
# Usage: windows-qt.sh [--prepare] [--under FOLDER | --elsewhere]
#   builds Qt if needed, and prints its prefix on stdout
#   --prepare       only fetches and configures Qt, the part that needs the network, and
#                   builds nothing
#   --under FOLDER  keeps this Qt in FOLDER instead of the cache; it has to be in the cache,
#                   in the clone or in /tmp, which the Windows build system shares
#   --elsewhere     keeps it in the cache's folder qt-elsewhere: the second Qt, which
#                   tests/windows/check_reproducible.sh builds the program with
# Environment: TESSARIN_CACHE     where the build is kept (default ~/.cache/tessarin, or
#                                 XDG_CACHE_HOME's; /var/cache/tessarin for root)
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
. /etc/os-release
[ "${VERSION_CODENAME:-}" = trixie ] || exec "$here/windows-chroot.sh" "$here/windows-qt.sh" "$@"
toolchain_source=$here/../cmake/windows/mingw-w64.cmake
batches_source=$here/../cmake/windows/qt-batches.cmake
# shellcheck source=scripts/cache.sh
source "$here/cache.sh"
# shellcheck source=scripts/qt-source.sh
source "$here/qt-source.sh"
cache=$tessarin_cache
prepare_only=false
while [ $# -gt 0 ]; do
    case $1 in
    --prepare) prepare_only=true ;;
    --under) cache=$(realpath -m "$2"); shift ;;
    --elsewhere) cache=$tessarin_cache/qt-elsewhere ;;
    *) die "usage: windows-qt.sh [--prepare] [--under FOLDER | --elsewhere]" ;;
    esac
    shift
done

# Same Qt as the build system's own tools. Debian's Qt for ARM may be installed beside it.
qt_version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
qt_upstream=${qt_version%%+*}

# shellcheck disable=SC2054 # the commas are in linker flags, not between elements
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # Optimised for size (configure's -optimize-size), as QtCore and QtGui too, which Qt
    # otherwise builds with full optimisation: smaller downloads, and nearly a third less
    # compiler work for those two. A window of two dice draws no faster either way.
    -DFEATURE_optimize_size=ON
    # Debian's source carries no wintab headers, which tablet support needs.
    -DFEATURE_tabletevent=OFF
    # Modules the program does not use.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF
    # Widgets paint without OpenGL; Qt 6.8's Windows platform plugin builds without it.
    # (configure's -no-opengl: the feature alone leaves Windows' dynamic OpenGL on.)
    -DINPUT_opengl=no
    # The pictures are compiled into the program; no image format plugin is read.
    -DFEATURE_imageformatplugin=OFF
    # Widgets, dialogs and text formats the program never shows, which Qt leaves out cleanly.
    # What the Windows styles use stays: the graphics view (the Windows 11 style draws the
    # shadows of menus and pop-ups with a graphics effect, which is part of it), the list,
    # table and tree views, the text edit, the combo box, the input dialog, the toolbar and
    # style sheets.
    "${qt_unshown[@]}"
    # In batches, which take much less time than a build file by file; see qt-batches.cmake.
    # Batches twice Qt's usual size compile the headers and the code they share half as often.
    -DQT_UNITY_BUILD=ON -DQT_UNITY_BUILD_BATCH_SIZE=64
    # No link time in the headers of the libraries and plugins: the same source gives the
    # same files, as the program's own.
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp
    -DCMAKE_MODULE_LINKER_FLAGS=-Wl,--no-insert-timestamp
)
# The Vista style and the Windows 11 one live in one plugin; Qt picks the one that fits the
# Windows version it runs on.
qt_shipped=(Widgets QWindowsIntegrationPlugin QModernWindowsStylePlugin EntryPointImplementation)
qt_targets=("${qt_shipped[@]}" Test QOffscreenIntegrationPlugin)

# The folders in the options that make the build the same on every machine are the prefix's
# own, so the key takes their form and not the folders themselves.
key=$( {
    echo "$qt_version"
    printf '%s\n' "${qt_options[@]}"
    qt_reproducible_options SOURCE BUILD
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    cat "$toolchain_source" "$batches_source"
} | sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_upstream-mingw-$key
mapfile -t reproducible < <(qt_reproducible_options "$prefix/download/source" "$prefix")

# The build tree is the prefix (a Qt "non-prefix" build): nothing is installed, and only the
# targets above are built. A build that was cut short goes on where it stopped; a finished one
# is only brought up to date, which takes a second.
# One run builds it at a time, and another one waits (two clones, or a release beside the
# tests, with one cache).
qt_hold "$prefix" 'qt-*-mingw-*'
if [ ! -f "$prefix/CMakeCache.txt" ]; then
    echo "windows-qt.sh: building Qt $qt_upstream for Windows in $prefix" \
        "(once per machine, about a quarter of an hour on two cores)" >&2
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # The first Qt's source serves the one built elsewhere.
    qt_fetch_source "$prefix/download" "$qt_version" \
        "$tessarin_cache/qt-$qt_upstream-mingw-$key/download"
    cp "$toolchain_source" "$prefix/mingw-w64.cmake"
    cp "$batches_source" "$prefix/qt-batches.cmake"
    qt_configure "$prefix" -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" \
        -DCMAKE_PROJECT_INCLUDE="$prefix/qt-batches.cmake" "${qt_options[@]}" "${reproducible[@]}"
fi
$prepare_only && exit 0
qt_build "$prefix" "${qt_targets[@]}"
# What the downloads carry of Qt (the libraries, the plugins, and the entry point linked into
# the program), whose notices they owe.
qt_list_built_in_sources "$prefix" "$prefix/download/source" "${qt_shipped[@]}"
echo "$prefix"
