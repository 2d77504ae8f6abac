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
# Usage: scripts/build-deb.sh bookworm|trixie|forky ARCH
#        ARCH: amd64, arm64, armhf, ppc64el or s390x; riscv64 from trixie on; i386 on bookworm
# Environment: TESSARIN_CACHE  where the build systems are kept (default ~/.cache/tessarin, or
#                              XDG_CACHE_HOME's; /var/cache/tessarin for root)
# Runs as a normal user with subordinate ids in /etc/subuid and /etc/subgid, or as root, once
# scripts/setup.sh deb has installed the tools.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deb-builder.sh
deb_arguments "$@"
scripts/setup.sh deb

out=build/deb/$release
rm -f "$out"/tessarin*_"$arch".{deb,changes,buildinfo,build}
dsc=$(deb_source_package "$release" "$out")
echo "== $release $arch: building $(basename "$dsc") with sbuild"
deb_binary_build "$release" "$arch" "$dsc" "$out" --no-run-lintian
ls -l "$out"
