#!/usr/bin/env bash
# Builds the test suite for an ARM architecture (arm64 or armhf) with Debian's cross compiler
# and Qt, and runs it here under qemu-user, which CMake's CROSSCOMPILING_EMULATOR puts in front
# of every test program: the roll, the widgets, every language, the end-to-end runs on Xvfb
# and under openbox, the AT-SPI reading on X11 and on Wayland under weston, and the package.
# Left out, as they check the build machine's own tools: the leak check under valgrind, the
# fuzzing run built by clang, and the checks of the picture generator (see docs/testing.md).
#
# With --install, it then builds the Debian package of this machine's release as Debian does,
# installs it with apt into a plain Debian system of the architecture and uses the installed
# program there (scripts/test-arm-package.sh, which also takes the other release). That needs
# root.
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
    . /etc/os-release
    echo "== $arch package installed with apt into a plain Debian $VERSION_CODENAME system"
    scripts/test-arm-package.sh "$VERSION_CODENAME" "$arch" ${screenshots:+"$screenshots"}
fi
