#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own Qt source with the MinGW-w64 cross compiler,
# once per machine, and prints the folder that holds it.
#
# Only what Tessarin and its tests use is built: QtCore, QtGui, QtWidgets, QtTest, the Windows
# platform plugin, the Windows style plugin and the offscreen platform plugin the widget tests
# run on. The result is kept outside the clone, in a folder named after the Qt version and a
# digest of the options and the compiler, so later runs and other clones reuse it; a target
# added to the list is built into the same folder. Qt's host tools (moc, uic, rcc) are Debian's
# own.
#
# Usage: windows-qt.sh            builds Qt if needed; prints its prefix on stdout
#        windows-qt.sh --prepare  only fetches and configures Qt, the part that needs the
#                                 network, and builds nothing
# Environment: TESSARIN_CACHE     where the build is kept (default /var/cache/tessarin)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain_source=$here/../cmake/windows/mingw-w64.cmake
harfbuzz_source=$here/../cmake/windows/qt-harfbuzz-in-one.cmake
cache=${TESSARIN_CACHE:-/var/cache/tessarin}
prepare_only=false
[ "${1:-}" = --prepare ] && prepare_only=true

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Same Qt as the Linux build, so both programs behave alike. The build machine's own: Debian's
# Qt for ARM may be installed beside it.
qt_version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
qt_upstream=${qt_version%%+*}

# Qt 6.7's Windows 11 style draws the shadows of menus and pop-ups with a graphics effect,
# which is part of the graphics view; before it, the graphics view can be left out.
graphicsview=OFF
if dpkg --compare-versions "$qt_upstream" ge 6.7; then
    graphicsview=ON
fi

qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # Debian's source carries no wintab headers, which tablet support needs.
    -DFEATURE_tabletevent=OFF
    # Modules the program does not use.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF
    # The pictures are compiled into the program; no image format plugin is read.
    -DFEATURE_imageformatplugin=OFF
    # Widgets, dialogs and text formats the program never shows, which Qt leaves out cleanly.
    # Qt 6.4 cannot batch its sources, and its Windows platform plugin does not build without
    # OpenGL, so leaving out what is not used is where its build time can be saved.
    -DFEATURE_graphicsview=$graphicsview -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_undoview=OFF
    -DFEATURE_columnview=OFF -DFEATURE_wizard=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_movie=OFF -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
)
# Qt 6.7 put the Vista style and the new Windows 11 one into one plugin of another name. Its
# sources also build in batches (a unity build), which takes about half the time. Before it,
# only the text shaper Qt bundles is built in one batch, the one part known to allow it.
batch_harfbuzz=false
if dpkg --compare-versions "$qt_upstream" ge 6.7; then
    style_plugin=QModernWindowsStylePlugin
    qt_options+=(-DQT_UNITY_BUILD=ON)
else
    style_plugin=QWindowsVistaStylePlugin
    batch_harfbuzz=true
fi
qt_targets=(Widgets Test QWindowsIntegrationPlugin "$style_plugin" EntryPointImplementation
            QOffscreenIntegrationPlugin)

key=$( {
    echo "$qt_version"
    printf '%s\n' "${qt_options[@]}"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    cat "$toolchain_source"
    ! $batch_harfbuzz || cat "$harfbuzz_source"
} | sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_upstream-mingw-$key

# Qt's source comes from the same archive as the binary packages: add a deb-src entry for
# every deb entry, once.
fetch_source() {
    local into=$1
    mkdir -p "$into"
    if ! (cd "$into" && apt-get source --download-only "qt6-base=$qt_version" >/dev/null 2>&1); then
        local list=/etc/apt/sources.list.d/tessarin-deb-src.sources
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                "${sudo[@]}" tee "$list" >/dev/null
        else
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
                "${sudo[@]}" tee /etc/apt/sources.list.d/tessarin-deb-src.list >/dev/null
        fi
        "${sudo[@]}" apt-get update -qq
        (cd "$into" && apt-get source --download-only "qt6-base=$qt_version" >/dev/null)
    fi
    (cd "$into" && dpkg-source --no-check -x ./*.dsc source >/dev/null)
}

# The build tree is the prefix (a Qt "non-prefix" build): nothing is installed, and only the
# targets above are built. A build that was cut short goes on where it stopped; a finished one
# is only brought up to date, which takes a second.
if [ ! -f "$prefix/CMakeCache.txt" ]; then
    "${sudo[@]}" mkdir -p "$cache"
    "${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
    echo "windows-qt.sh: building Qt $qt_upstream for Windows in $prefix" \
        "(once per machine, half an hour to an hour)" >&2
    rm -rf "$prefix"
    mkdir -p "$prefix"
    fetch_source "$prefix/download"
    cp "$toolchain_source" "$prefix/mingw-w64.cmake"
    extra=()
    if $batch_harfbuzz; then
        cp "$harfbuzz_source" "$prefix/harfbuzz-in-one.cmake"
        extra=(-DCMAKE_PROJECT_INCLUDE="$prefix/harfbuzz-in-one.cmake")
    fi
    cmake -G Ninja -S "$prefix/download/source" -B "$prefix" \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" "${extra[@]}" >"$prefix/configure.log" 2>&1 || {
        tail -n 40 "$prefix/configure.log" >&2
        rm -f "$prefix/CMakeCache.txt"
        exit 1
    }
fi
$prepare_only && exit 0
cmake --build "$prefix" --target "${qt_targets[@]}" >"$prefix/build.log" 2>&1 || {
    tail -n 40 "$prefix/build.log" >&2
    exit 1
}
echo "$prefix"
