#!/usr/bin/env bash
# Runs the whole test suite on another Debian release, in a minimal chroot, the way CI runs it
# on Debian 12: a fresh clone of this repository's current commit inside the chroot, then
# .ci/run. Uncommitted changes are not part of the run.
#
# Usage: scripts/test-debian.sh trixie|forky|sid [CHROOT_DIR]   (default: build/debian-RELEASE)
#   trixie  Debian 13
#   forky   Debian's testing release, to be Debian 14
#   sid     Debian unstable, which changes every day: its failures are news of what comes
#
# Needs root and debootstrap. The chroot is made on first use and kept, so later runs only
# install what is new. DEBIAN_MIRROR chooses the mirror debootstrap downloads from (by
# default the one this machine's apt uses).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-archive.sh
release=${1:-}
case "$release" in
    trixie | forky | sid) ;;
    *)
        echo "usage: $0 trixie|forky|sid [CHROOT_DIR]" >&2
        exit 2
        ;;
esac
root=$(realpath -m "${2:-build/debian-$release}")
[ "$(id -u)" -eq 0 ] || { echo "test-debian.sh: run it as root" >&2; exit 1; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
    command -v debootstrap >/dev/null || { echo "test-debian.sh: install debootstrap" >&2; exit 1; }
    mirror=${DEBIAN_MIRROR:-$(deb_mirror)}
    debootstrap --variant=minbase "$release" "$root" "${mirror:?no Debian mirror}" \
        "$(debootstrap_script "$release")"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

mounted=()
unmount_all()
{
    local i
    # scripts/arm-system.sh mounts binfmt_misc inside the chroot's /proc when it needs it.
    umount "$root/proc/sys/fs/binfmt_misc" 2>/dev/null || true
    # A program the run started in the background may still be ending: then the mount goes
    # once it has.
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
}
trap unmount_all EXIT
# The chroot's / a mount point of its own, as a system's / is: a mount namespace made inside it
# (scripts/windows-chroot.sh) can then keep its mounts to itself.
mount --bind "$root" "$root"
mounted+=("$root")
for dir in proc sys dev dev/pts; do
    mount --bind "/$dir" "$root/$dir"
    mounted+=("$root/$dir")
done

clone=$root/root/tessarin
rm -rf "$clone"
git clone --quiet --no-local "$PWD" "$clone"
echo "== Debian $release ($(cat "$root/etc/debian_version")), commit $(git -C "$clone" rev-parse --short HEAD)"
# The Debian packages are left out: their builds and checks make clean systems of their own
# release and install into them from the network, which the tests here run without
# (scripts/build-deb.sh RELEASE amd64 builds each release's on any machine).
environment=(/usr/bin/env -i HOME=/root LANG=C.UTF-8 CI=true TESSARIN_DEB_TESTS=off
             PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
# The packages and Qt's source for the Windows build come over the network; Qt for Windows
# is built from Debian 13's source into the chroot's own cache, the first time in the test
# run (on testing and unstable in a Debian 13 system of its own, scripts/windows-chroot.sh).
# The tests then run in a network namespace of their own. X servers also listen on abstract
# sockets, which a chroot shares with the host: a test's Xvfb in the chroot may take a display
# number that one on the host already has, and its clients would then reach the host's server.
SECONDS=0
# The ARM suites' packages and the plain ARM systems their packages are installed into, with
# what installing needs in their package caches, come over the network too.
chroot "$root" "${environment[@]}" bash -c 'cd /root/tessarin && scripts/setup.sh test &&
    scripts/setup.sh windows && scripts/windows-qt.sh --prepare &&
    for arch in arm64 armhf; do
        scripts/setup.sh $arch && scripts/arm-system.sh $arch >/dev/null || exit 1
    done'
echo "== set-up took $SECONDS s"
SECONDS=0
unshare --net sh -c 'ip link set lo up && exec "$@"' sh \
    chroot "$root" "${environment[@]}" bash -c 'cd /root/tessarin && bash .ci/run'
echo "== .ci/run took $SECONDS s"
