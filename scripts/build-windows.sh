#!/usr/bin/env bash
# Cross-builds Tessarin for 64-bit Windows on Debian 12 or 13 and packs it, in build/windows/:
#   Tessarin-VERSION-win64.zip        a portable folder: unpack it anywhere and run tessarin.exe
#   Tessarin-VERSION-win64-setup.exe  an installer (silent with /S)
# Installs what it needs, and on first use builds Qt for Windows (scripts/windows-qt.sh),
# which takes the better part of an hour; later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows
TESSARIN_WINDOWS_QT=$(scripts/windows-qt.sh)
export TESSARIN_WINDOWS_QT
cmake --preset windows >/dev/null
cmake --build --preset windows
(cd build/windows && cpack >/dev/null)
ls -l build/windows/Tessarin-*-win64.zip build/windows/Tessarin-*-win64-setup.exe
