#!/usr/bin/env bash
# Runs the whole test suite on another Debian release, in a fresh minimal system of it, the
# way CI runs it on Debian 12: a fresh clone of this repository's current commit inside the
# system, its set-up with the network, then scripts/test.sh without (scripts/debian-suite.sh).
# Uncommitted changes are not part of the run.
#
# Usage: scripts/test-debian.sh trixie|forky|sid [FOLDER]   (default: build/debian-RELEASE)
#   trixie  Debian 13
#   forky   Debian's testing release, to be Debian 14
#   sid     Debian unstable, which changes every day: its failures are news of what comes
#
# Runs as root (on testing and unstable, the Windows build then makes a Debian 13 system of
# its own inside, which a user namespace has too few ids for). DEBIAN_MIRROR chooses the
# mirror (by default the one this machine's apt uses).
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
source scripts/system.sh
source scripts/debian-suite.sh
release=${1:-}
case "$release" in
    trixie | forky | sid) ;;
    *)
        echo "usage: $0 trixie|forky|sid [FOLDER]" >&2
        exit 2
        ;;
esac
is_root || die "run it as root"
scripts/setup.sh deb
# The Debian packages are left out: their builds and checks make clean systems of their own
# release and install into them from the network, which the suite here runs without
# (scripts/build-deb.sh RELEASE amd64 builds each release's on any machine). The set-up
# installs what the suite, the ARM suite and the web suite need (the browsers' test driver
# too), and fetches and configures Qt for Windows and for the web, which the suite then
# builds into the kept cache the first time (on testing and unstable in
# a Debian 13 system of its own, scripts/windows-chroot.sh).
debian_suite "$release" "$(realpath -m "${2:-build/debian-$release}")" \
    'scripts/setup.sh test && scripts/setup.sh arm64 && scripts/setup.sh windows &&
     scripts/windows-qt.sh --prepare && scripts/setup.sh web && scripts/web-qt.sh --prepare &&
     (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)' \
    'TESSARIN_DEB_TESTS=off scripts/test.sh'
