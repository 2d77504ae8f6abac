#!/usr/bin/env bash
# Builds Tessarin for the browser and writes the web site to build/web/: a static site that
# any host serves from any folder (docs/web.md). Installs what it needs, and on first use
# builds Qt for the web (scripts/web-qt.sh), which takes a few minutes; later runs reuse it.
# Debian 13's emscripten and Qt tools build it, on the other releases in the Debian 13 system
# that scripts/windows-chroot.sh keeps.
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
scripts/setup.sh windows
TESSARIN_WEB_QT=$(scripts/web-qt.sh)
export TESSARIN_WEB_QT EMSDK=$TESSARIN_WEB_QT/emsdk
in_build_system=scripts/windows-chroot.sh
# A build of another Qt (one of other options) starts afresh.
fresh=()
grep -qsxF "Qt6_DIR:PATH=$TESSARIN_WEB_QT/lib/cmake/Qt6" build/web-build/CMakeCache.txt ||
    fresh=(--fresh)
$in_build_system cmake --preset web "${fresh[@]}" >/dev/null
$in_build_system cmake --build --preset web
rm -rf build/web
cp -a build/web-build/site build/web
echo "build/web: release $(cat build/web/release.txt)," \
    "$(du -sh --apparent-size build/web | cut -f1) with its compressed copies"
