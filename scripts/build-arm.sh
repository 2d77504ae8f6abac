#!/usr/bin/env bash
# Cross-builds Tessarin for an ARM architecture of Debian 12 or 13 and packs it, in
# build/ARCH/tessarin_VERSION_ARCH.deb:
#   arm64  Raspberry Pi 3, 4, 5, 400 and Zero 2 W on a 64-bit system, ARM Chromebooks and
#          ARM laptops
#   armhf  Raspberry Pi 2 and later on a 32-bit system
# Debian's own cross compiler and Debian's own Qt for that architecture are installed beside
# this machine's (scripts/setup.sh ARCH). The package is dated as the release in
# dist/changelog.in, unless SOURCE_DATE_EPOCH says otherwise, so that the same source gives
# the same package to the byte.
# Usage: scripts/build-arm.sh arm64|armhf
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
case "$arch" in
    arm64 | armhf) ;;
    *)
        echo "usage: $0 arm64|armhf" >&2
        exit 2
        ;;
esac
scripts/setup.sh "$arch"
cmake --preset "$arch" >/dev/null
cmake --build --preset "$arch" -j"$(nproc)" --target tessarin desktop_files
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "build/$arch/dist/changelog" -STimestamp)}
export SOURCE_DATE_EPOCH
rm -f "build/$arch"/tessarin_*.deb
(cd "build/$arch" && cpack -G DEB >/dev/null)
ls -l "build/$arch"/tessarin_*_"$arch".deb
