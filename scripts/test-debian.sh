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
source scripts/debian-chroot.sh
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

chroot_make "$release" "$root"
chroot_mount "$root"
chroot_clone tessarin
clone=$root/root/tessarin
echo "== Debian $release ($(cat "$root/etc/debian_version")), commit $(git -C "$clone" rev-parse --short HEAD)"
# The Debian packages are left out: their builds and checks make clean systems of their own
# release and install into them from the network, which the tests here run without
# (scripts/build-deb.sh RELEASE amd64 builds each release's on any machine).
environment=("${chroot_environment[@]}" CI=true TESSARIN_DEB_TESTS=off)
# The packages and Qt's source for the Windows build come over the network; Qt for Windows
# is built from Debian 13's source into the chroot's own cache, the first time in the test
# run (on testing and unstable in a Debian 13 system of its own, scripts/windows-chroot.sh).
# The tests then run in a network namespace of their own (chroot_offline says why).
SECONDS=0
# The ARM suites' packages and the plain ARM systems their packages are installed into, with
# what installing needs in their package caches, come over the network too.
chroot_online "${environment[@]}" bash -c 'cd /root/tessarin && scripts/setup.sh test &&
    scripts/setup.sh windows && scripts/windows-qt.sh --prepare &&
    for arch in arm64 armhf; do
        scripts/setup.sh $arch && scripts/arm-system.sh $arch >/dev/null || exit 1
    done'
echo "== set-up took $SECONDS s"
SECONDS=0
chroot_offline "${environment[@]}" bash -c 'cd /root/tessarin && bash .ci/run'
echo "== .ci/run took $SECONDS s"
