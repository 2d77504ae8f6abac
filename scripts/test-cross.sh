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
# icon would show, and riscv64 run as root in a minimal system of one Debian release (a
# chroot, made with debootstrap on first use and kept), on the current commit: riscv64 in
# Debian 13, the first release with it; s390x in Debian 12, as CI. Not on this machine itself:
# multiarch wants every architecture's copy of a library at one version, and a machine's
# security updates need not come for s390x at the same time (the archive these runs were
# made with has none for it, nor every file of Debian 13's last s390x update), so that the
# machine's updated libc6 has no s390x copy to stand beside it. A release's main archive
# alone, as in the chroot, has one version of each package for every architecture. --here
# runs them on this machine instead, as the chroot does.
#
# With --install (ARM), it then builds the Debian package of this machine's release as Debian
# does, installs it with apt into a plain Debian system of the architecture and uses the
# installed program there (scripts/test-arm-package.sh, which also takes the other release).
# That needs no root once the emulator of the architecture's programs is on
# (scripts/arm-system.sh --binfmt).
#
# Usage: scripts/test-cross.sh arm64|armhf [--install [SCREENSHOT_DIR]]
#        scripts/test-cross.sh s390x|riscv64 [CHROOT_DIR | --here]
#                         (default CHROOT_DIR: build/debian-RELEASE, as test-debian.sh's)
set -euo pipefail
cd "$(dirname "$0")/.."

usage()
{
    echo "usage: $0 arm64|armhf [--install [SCREENSHOT_DIR]]" >&2
    echo "       $0 s390x|riscv64 [CHROOT_DIR | --here]" >&2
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
chroot_release()
{
    case "$1" in
        s390x) echo bookworm ;;
        riscv64) echo trixie ;;
    esac
}

# Installs what the suite needs in the chroot over the network, then builds and runs it there
# without (chroot_offline says why).
suite_in_chroot()
{
    local arch=$1 release root
    release=$(chroot_release "$arch")
    root=$(realpath -m "${2:-build/debian-$release}")
    [ "$(id -u)" -eq 0 ] || { echo "test-cross.sh: $arch runs in a chroot: run it as root" >&2; exit 1; }
    source scripts/debian-archive.sh
    source scripts/debian-chroot.sh
    chroot_make "$release" "$root"
    chroot_mount "$root"
    chroot_clone "tessarin-$arch"
    echo "== $arch in Debian $(cat "$root/etc/debian_version"), commit $(git rev-parse --short HEAD)"
    SECONDS=0
    chroot_online "${chroot_environment[@]}" bash -c "cd /root/tessarin-$arch &&
        scripts/setup.sh test && scripts/setup.sh $arch"
    echo "== set-up took $SECONDS s"
    SECONDS=0
    chroot_offline "${chroot_environment[@]}" bash -c "cd /root/tessarin-$arch &&
        scripts/test-cross.sh $arch --here"
    echo "== the $arch suite took $SECONDS s"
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
            suite_in_chroot "$arch" "${2:-}"
        fi
        ;;
    *) usage ;;
esac
