#!/usr/bin/env bash
# Builds Qt for WebAssembly from Debian 13's own Qt source with Debian 13's emscripten, once
# per machine, and prints the folder that holds it. Elsewhere than on Debian 13 it runs in the
# Debian 13 system that scripts/windows-chroot.sh keeps, as Qt for Windows does.
#
# A static Qt, without threads (a page served without cross-origin isolation has none), of
# only what Tessarin and its tests use: QtCore, QtGui, QtWidgets, QtTest and the web platform
# plugin, with the patches in cmake/web/qt-patches applied to Debian's source. It is kept in
# the cache like Qt for Windows, in a folder named after the Qt version and a digest of the
# options, the patches and the compiler; the same source and options give the same Qt to the
# byte, whichever folder it is built in. Qt's host tools (moc, uic, rcc) are Debian's own.
#
# Usage: web-qt.sh [--prepare]
#   builds Qt if needed, and prints its prefix on stdout
#   --prepare  only fetches, patches and configures Qt, the part that needs the network
# Environment: TESSARIN_CACHE  where the build is kept (default ~/.cache/tessarin, or
#                              XDG_CACHE_HOME's; /var/cache/tessarin for root)
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
. /etc/os-release
[ "${VERSION_CODENAME:-}" = trixie ] || exec "$here/windows-chroot.sh" "$here/web-qt.sh" "$@"
patches=$here/../cmake/web/qt-patches
# shellcheck source=scripts/cache.sh
source "$here/cache.sh"
# shellcheck source=scripts/qt-source.sh
source "$here/qt-source.sh"
prepare_only=false
case ${1:-} in
--prepare) prepare_only=true ;;
"") ;;
*) die "usage: web-qt.sh [--prepare]" ;;
esac

qt_version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
qt_upstream=${qt_version%%+*}
emscripten=/usr/share/emscripten
toolchain=$emscripten/cmake/Modules/Platform/Emscripten.cmake

qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # Threads need a page served cross-origin isolated, which a plain static host is not.
    -DFEATURE_thread=OFF
    -DFEATURE_optimize_size=ON
    # Debian's source keeps the libraries Qt bundles; emscripten has none of them.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_libjpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_jpeg=OFF
    # Modules the program does not use.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_imageformatplugin=OFF
    # Widgets, dialogs and text formats the program never shows.
    "${qt_unshown[@]}"
    -DQT_UNITY_BUILD=ON -DQT_UNITY_BUILD_BATCH_SIZE=64
)
# A static Qt links the objects of its plugins' and modules' start-up code and resources into the
# program, which have targets of their own: all of this small Qt is built.
qt_targets=(all)

key=$( {
    echo "$qt_version"
    printf '%s\n' "${qt_options[@]}"
    qt_reproducible_options SOURCE BUILD
    cat "$patches"/*.patch
    dpkg-query -W -f='${Version}\n' emscripten
} | sha256sum | cut -c1-12)
prefix=$tessarin_cache/qt-$qt_upstream-wasm-$key
mapfile -t reproducible < <(qt_reproducible_options "$prefix/download/source" "$prefix")

qt_hold "$prefix" 'qt-*-wasm-*'
export EMSDK=$prefix/emsdk
if [ ! -f "$prefix/CMakeCache.txt" ]; then
    echo "web-qt.sh: building Qt $qt_upstream for the web in $prefix" \
        "(once per machine, a few minutes)" >&2
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # Qt for Windows's copy of the source serves, where there is one.
    qt_fetch_source "$prefix/download" "$qt_version" "$tessarin_cache"/qt-"$qt_upstream"-mingw-*/download
    for patch in "$patches"/*.patch; do
        patch -d "$prefix/download/source" -p1 --quiet <"$patch"
    done
    # Qt's configure looks for emscripten where its own installer puts it, and reads its
    # place in the installer's settings, relative to the installer's folder: a folder of that
    # shape points at Debian's.
    mkdir -p "$prefix/emsdk/upstream"
    ln -s "$emscripten" "$prefix/emsdk/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" >"$prefix/emsdk/.emscripten"
    qt_configure "$prefix" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${qt_options[@]}" \
        "${reproducible[@]}"
fi
$prepare_only && exit 0
qt_build "$prefix" "${qt_targets[@]}"
qt_list_built_in_sources "$prefix" "$prefix/download/source" Widgets QWasmIntegrationPlugin
echo "$prefix"
