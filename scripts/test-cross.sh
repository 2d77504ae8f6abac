#!/usr/bin/env bash
# Builds the test suite for another Debian architecture with Debian's cross compiler and Qt,
# and runs it under qemu-user, which CMake's CROSSCOMPILING_EMULATOR puts in front of every
# test program: the roll, the widgets, every language, the end-to-end runs on Xvfb and under
# openbox, the AT-SPI reading on X11 and on Wayland under weston, and the package. Left out,
# as they check the build machine's own tools: the leak check under valgrind, the fuzzing run
# built by clang, and the checks of the picture generator (see docs/testing.md).
#
# arm64 and armhf run on this machine, with their Qt installed beside its own (multiarch).
# s390x, the big-endian one, where a fault in the byte order of the pictures, the roll or the
# icon would show, and riscv64 run in a fresh minimal system of one Debian release
# (scripts/debian-suite.sh), on the current commit: riscv64 in Debian 13, the first release
# with it; s390x in Debian 12, as CI. Not on this machine itself: multiarch wants every
# architecture's copy of a library at one version, and a machine's security updates need not
# come for s390x at the same time (the archive these runs were made with has none for it, nor
# every file of Debian 13's last s390x update), so that the machine's updated libc6 has no
# s390x copy to stand beside it. A release's main archive alone, as in that system, has one
# version of each package for every architecture. --here runs them on this machine instead,
# as that system does.
#
# With --install (ARM), it then builds the Debian package of this machine's release as Debian
# does, installs it with apt into a plain Debian system of the architecture and uses the
# installed program there (scripts/test-arm-package.sh, which also takes the other release).
# That needs no root once the emulator of the architecture's programs is on
# (scripts/arm-system.sh --binfmt).
#
# Usage: scripts/test-cross.sh arm64|armhf [--install [SCREENSHOT_DIR]]
#        scripts/test-cross.sh s390x|riscv64 [FOLDER | --here]
#                         (default FOLDER: build/debian-RELEASE-ARCH)
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

usage()
{
    echo "usage: $0 arm64|armhf [--install [SCREENSHOT_DIR]]" >&2
    echo "       $0 s390x|riscv64 [FOLDER | --here]" >&2
    exit 2
}

suite_here()
{
    local arch=$1
    scripts/setup.sh test
    scripts/setup.sh "$arch"
    echo "== $arch build"
    cmake --preset "$arch" -DBUILD_TESTING=ON >/dev/null
    cmake --build --preset "$arch" -j"$(nproc)"
    echo "== $arch tests under qemu-user"
    ctest --preset "$arch"
}

# The Debian release whose system runs the suite of an architecture.
suite_release()
{
    case "$1" in
        s390x) echo bookworm ;;
        riscv64) echo trixie ;;
    esac
}

# Installs what the suite needs in a system of the architecture's release with the network,
# then builds and runs it there without.
suite_in_system()
{
    local arch=$1 release
    release=$(suite_release "$arch")
    source scripts/system.sh
    source scripts/debian-suite.sh
    debian_suite "$release" "$(realpath -m "${2:-build/debian-$release-$arch}")" \
        "scripts/setup.sh test && scripts/setup.sh $arch" "scripts/test-cross.sh $arch --here"
}

arch=${1:-}
case "$arch" in
    arm64 | armhf)
        suite_here "$arch"
        if [ "${2:-}" = --install ]; then
            . /etc/os-release
            echo "== $arch package installed with apt into a plain Debian $VERSION_CODENAME system"
            scripts/test-arm-package.sh "$VERSION_CODENAME" "$arch" \
                ${3:+"$(mkdir -p "$3" && realpath "$3")"}
        fi
        ;;
    s390x | riscv64)
        if [ "${2:-}" = --here ]; then
            suite_here "$arch"
        else
            suite_in_system "$arch" "${2:-}"
        fi
        ;;
    *) usage ;;
esac
