#!/usr/bin/env bash
# Builds Tessarin's Debian packages for a Debian release and architecture as Debian's own
# builders do: the source package from the git tree (debian/ and an upstream tarball), then
# the binary packages from it with sbuild in a clean minimal system of that release, which
# mmdebstrap makes on first use and keeps in the cache. Packages of other architectures are
# cross-built there with Debian's cross compilers (sbuild --host), not under emulation.
#
# Leaves in build/deb/RELEASE/: the source package (.dsc, .debian.tar.xz, .orig.tar.xz), the
# binary package and its debug symbols (-dbgsym), the .changes and .buildinfo files, and the
# build log (tessarin_VERSION_ARCH.build).
#
# Given a source package (DSC, the release's, with its other files beside it), it builds that
# one instead, as Debian's build daemons do, and makes none itself: all of the above goes to
# OUT_DIR, the source package copied there. It then writes nothing else in the tree, so that
# many such builds run at once from one tree (scripts/release.sh).
#
# Usage: scripts/build-deb.sh bookworm|trixie|forky ARCH [DSC OUT_DIR]
#        ARCH: amd64, arm64, armhf, ppc64el or s390x; riscv64 from trixie on; i386 on bookworm
# Environment: TESSARIN_CACHE  where the build systems are kept (default ~/.cache/tessarin, or
#                              XDG_CACHE_HOME's; /var/cache/tessarin for root)
# Runs as a normal user with subordinate ids in /etc/subuid and /etc/subgid, or as root, once
# scripts/setup.sh deb has installed the tools.
set -euo pipefail
# The folders given are the caller's.
[ $# -ne 4 ] || set -- "$1" "$2" "$(realpath -m "$3")" "$(realpath -m "$4")"
cd "$(dirname "$0")/.."
source scripts/deb-builder.sh
deb_usage_more="[DSC OUT_DIR]"
deb_arguments "$@"
[ $# -eq 2 ] || [ $# -eq 4 ] || deb_usage
scripts/setup.sh deb

if [ $# -eq 2 ]; then
    out=build/deb/$release
    rm -f "$out"/tessarin*_"$arch".{deb,changes,buildinfo,build}
    dsc=$(deb_source_package "$release" "$out")
else
    dsc=$3 out=$4
    [ -f "$dsc" ] || die "no source package $dsc"
    # A release's source package is its own: 1.2-1~deb13u1 for trixie.
    deb_release "$release"
    [[ "$(sed -n 's/^Version: //p' "$dsc")" == *"~deb${deb_release_number}u1" ]] ||
        die "$dsc is not the source package of $release"
    rm -f "$out"/tessarin*_"$arch".{deb,changes,buildinfo,build}
    # Beside the packages, as scripts/check-deb.sh builds it again and the apt repository
    # takes it from there.
    mkdir -p "$out"
    [ "$(dirname "$dsc")" = "$out" ] || dcmd cp "$dsc" "$out/"
fi
echo "== $release $arch: building $(basename "$dsc") with sbuild"
deb_binary_build "$release" "$arch" "$dsc" "$out" --no-run-lintian
ls -l "$out"
