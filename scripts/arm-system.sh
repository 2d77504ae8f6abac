#!/usr/bin/env bash
# Makes a plain Debian system of another architecture (ARM, POWER, s390x, RISC-V or 32-bit
# PC), of a Debian release (this machine's unless named), once per machine, and prints the
# tarball that holds it. The package tests install Tessarin into a copy of it
# (scripts/plain-system.sh), as an owner of such a machine (a Raspberry Pi, say) would with apt.
#
# The system is made by mmdebstrap (minbase), as a normal user in a user namespace with the
# user's subordinate ids, or as root (also inside a chroot, where no user namespace is
# allowed). Its programs run under qemu-user-static through binfmt_misc (i386 programs run
# here as they are). Turning that on is the one step that needs root: as root, this script
# mounts and sets up what is missing; a normal user is told the command, once per boot. The
# system's package cache also holds what installing Tessarin there needs, so that later runs
# need no network.
#
# Usage: arm-system.sh ARCH [bookworm|trixie|forky]
#                               makes the system if needed; prints its tarball on stdout
#        arm-system.sh --binfmt ARCH
#                               only makes sure this machine runs ARCH programs directly
#        ARCH: arm64, armhf, i386, ppc64el, riscv64 or s390x, of the release's
# Environment: TESSARIN_CACHE   where the system is kept (default ~/.cache/tessarin, or
#                               XDG_CACHE_HOME's; /var/cache/tessarin for root)
#              DEBIAN_MIRROR    the mirror mmdebstrap and apt download from
set -euo pipefail
source "$(dirname "$0")/debian-archive.sh"
source "$(dirname "$0")/cache.sh"
binfmt_only=false
if [ "${1:-}" = --binfmt ]; then
    binfmt_only=true
    shift
fi
arch=${1:-}
case "$arch" in
    arm64) qemu=qemu-aarch64 ;;
    armhf) qemu=qemu-arm ;;
    ppc64el) qemu=qemu-ppc64le ;;
    riscv64) qemu=qemu-riscv64 ;;
    s390x) qemu=qemu-s390x ;;
    i386) qemu= ;;
    *)
        echo "usage: $0 [--binfmt] arm64|armhf|i386|ppc64el|riscv64|s390x [bookworm|trixie|forky]" >&2
        exit 2
        ;;
esac
cache=$tessarin_cache
as_root=false
[ "$(id -u)" -ne 0 ] || as_root=true

# Programs of the architecture run directly, here and inside a chroot: the static emulator
# registered with binfmt_misc's F flag, which opens the emulator when it is registered. The
# registration is the line the emulator's package leaves for systemd-binfmt, the same on
# Debian 12 and 13; written here, it needs no systemd, which a chroot lacks.
enable_binfmt()
{
    [ -n "$qemu" ] || return 0
    [ -e "/proc/sys/fs/binfmt_misc/$qemu" ] && return 0
    $as_root || {
        echo "arm-system.sh: this machine does not run $arch programs yet; turning that on" \
            "needs root, once per boot: sudo $0 --binfmt $arch" >&2
        exit 1
    }
    if [ ! -e /proc/sys/fs/binfmt_misc/status ]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    fi
    if [ ! -e "/proc/sys/fs/binfmt_misc/$qemu" ]; then
        grep "^:$qemu:" "/usr/lib/binfmt.d/$qemu.conf" >/proc/sys/fs/binfmt_misc/register
    fi
}
enable_binfmt
$binfmt_only && exit 0

. /etc/os-release
release=${2:-$VERSION_CODENAME}
tarball=$cache/debian-$release-$arch.tar

deb_release_has "$release" "$arch" || {
    echo "arm-system.sh: Debian $release has no $arch: $(deb_archs "$release")" >&2
    exit 2
}

# What installing the package pulls in: Qt's libraries, its translations and Wayland
# plugin (recommended), and libfaketime, with which the test freezes the clock.
needed=(libqt6widgets6 libqt6dbus6 libdbus-1-3 qt6-translations-l10n qt6-wayland libfaketime)

if [ ! -f "$tarball" ]; then
    echo "arm-system.sh: making a Debian $release $arch system in $tarball (once per machine)" >&2
    mkdir -p "$cache"
    # The folder earlier versions of this script kept the system in.
    ! $as_root || rm -rf "$cache/debian-$release-$arch"
    mirror=${DEBIAN_MIRROR:-$(deb_mirror)}
    entry="deb ${mirror:?no Debian mirror} $release main"
    ! suite_expired "$mirror" "$release" || entry="deb [check-valid-until=no] ${entry#deb }"
    mode=unshare
    ! $as_root || mode=root
    # The package lists and the downloaded packages stay in the system.
    mmdebstrap --mode="$mode" --architectures="$arch" --variant=minbase \
        --skip=cleanup/apt/lists --skip=cleanup/apt/cache \
        --customize-hook="chroot \"\$1\" apt-get install -qq --download-only -y ${needed[*]}" \
        "$release" "$tarball.new.tar" "$entry" >"$cache/mmdebstrap-$release-$arch.log" 2>&1 || {
        tail -n 20 "$cache/mmdebstrap-$release-$arch.log" >&2
        rm -f "$tarball.new.tar"
        exit 1
    }
    mv "$tarball.new.tar" "$tarball"
fi
echo "$tarball"
