#!/usr/bin/env bash
# Makes a plain Debian system of another architecture (ARM, POWER, s390x, RISC-V or 32-bit
# PC), of a Debian release (this machine's unless named), and prints the tarball that holds
# it (scripts/system.sh). The package tests install Tessarin into a copy of it, as an owner of
# such a machine (a Raspberry Pi, say) would with apt. Its package cache also holds what
# installing Tessarin there needs, so that a test needs no network.
#
# Its programs run under qemu-user-static through binfmt_misc (i386 programs run here as they
# are). Turning that on is the one step that needs root: as root, this script does what is
# missing; a normal user is told the command, once per boot.
#
# Usage: arm-system.sh ARCH [bookworm|trixie|forky]
#                               makes the system if needed; prints its tarball on stdout
#        arm-system.sh --binfmt ARCH
#                               only makes sure this machine runs ARCH programs directly
#        ARCH: arm64, armhf, i386, ppc64el, riscv64 or s390x, of the release's
# Environment: TESSARIN_CACHE   where the system is kept (default ~/.cache/tessarin, or
#                               XDG_CACHE_HOME's; /var/cache/tessarin for root)
#              DEBIAN_MIRROR    the mirror mmdebstrap and apt download from
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/system.sh"
binfmt_only=false
if [ "${1:-}" = --binfmt ]; then
    binfmt_only=true
    shift
fi
arch=${1:-}
case "$arch" in
    arm64 | armhf | i386 | ppc64el | riscv64 | s390x) ;;
    *)
        echo "usage: $0 [--binfmt] arm64|armhf|i386|ppc64el|riscv64|s390x [bookworm|trixie|forky]" >&2
        exit 2
        ;;
esac
system_binfmt "$arch"
$binfmt_only && exit 0

. /etc/os-release
release=${2:-$VERSION_CODENAME}
deb_release_has "$release" "$arch" || {
    echo "arm-system.sh: Debian $release has no $arch: $(deb_archs "$release")" >&2
    exit 2
}

# What installing the package pulls in: Qt's libraries, its translations and Wayland
# plugin (recommended), and libfaketime, with which the test freezes the clock. The package
# lists and the downloaded packages stay in the system.
needed=(libqt6widgets6 libqt6dbus6 libdbus-1-3 qt6-translations-l10n qt6-wayland libfaketime)
system_make "$release" "$arch" minbase --skip=cleanup/apt/lists --skip=cleanup/apt/cache \
    --customize-hook="chroot \"\$1\" apt-get install -qq --download-only -y ${needed[*]}"
