#!/usr/bin/env bash
# Builds the test suite for an ARM architecture (arm64 or armhf) with Debian's cross compiler
# and Qt, and runs it here under qemu-user, which CMake's CROSSCOMPILING_EMULATOR puts in front
# of every test program: the roll, the widgets, every language, the end-to-end runs on Xvfb
# and under openbox, the AT-SPI reading on X11 and on Wayland under weston, and the package.
# Left out, as they check the build machine's own tools: the leak check under valgrind, the
# fuzzing run built by clang, and the checks of the picture generator (see the README).
#
# With --install, it then builds the package (scripts/build-arm.sh), installs it with apt into
# a plain Debian system of the architecture (scripts/arm-system.sh, kept in a cache) and uses
# the installed program there (tests/arm/installed_package.sh). That needs root.
#
# Usage: scripts/test-arm.sh arm64|armhf [--install [SCREENSHOT_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
case "$arch" in
    arm64 | armhf) ;;
    *)
        echo "usage: $0 arm64|armhf [--install [SCREENSHOT_DIR]]" >&2
        exit 2
        ;;
esac
install=false
[ "${2:-}" = --install ] && install=true
screenshots=${3:+$(mkdir -p "$3" && realpath "$3")}

scripts/setup.sh test
scripts/setup.sh "$arch"
echo "== $arch build"
cmake --preset "$arch" -DBUILD_TESTING=ON >/dev/null
cmake --build --preset "$arch" -j"$(nproc)"
echo "== $arch tests under qemu-user"
ctest --preset "$arch"

if $install; then
    echo "== $arch package installed with apt into a plain Debian system"
    scripts/build-arm.sh "$arch"
    system=$(scripts/arm-system.sh "$arch")
    tests/arm/installed_package.sh "$system" "build/$arch"/tessarin_*_"$arch".deb res $screenshots
fi
