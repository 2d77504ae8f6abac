# shellcheck shell=bash
# Builds a CMake preset for the browser (web, web-tests), with Qt for the web
# (scripts/web-qt.sh, built on first use), in the Debian 13 build system that
# scripts/windows-chroot.sh keeps. Source it from the top of the repository, after lib.sh.

# Usage: web_build PRESET BUILD_FOLDER
web_build()
{
    local preset=$1 folder=$2 fresh=()
    scripts/setup.sh windows
    TESSARIN_WEB_QT=$(scripts/web-qt.sh)
    export TESSARIN_WEB_QT EMSDK=$TESSARIN_WEB_QT/emsdk
    # A build of another Qt (one of other options) starts afresh.
    grep -qsxF "Qt6_DIR:PATH=$TESSARIN_WEB_QT/lib/cmake/Qt6" "$folder/CMakeCache.txt" ||
        fresh=(--fresh)
    scripts/windows-chroot.sh cmake --preset "$preset" "${fresh[@]}" >/dev/null
    scripts/windows-chroot.sh cmake --build --preset "$preset"
}
