#!/usr/bin/env bash
# Builds everything a Tessarin release publishes, into build/release/:
#   tessarin_VERSION.orig.tar.xz        the upstream tarball, the same for every release
#   tessarin_VERSION-1~debNNu1.dsc and .debian.tar.xz
#                                       the Debian source package of Debian 12, 13 and 14
#   tessarin_..._ARCH.deb, tessarin-dbgsym_..._ARCH.deb
#                                       their binary packages for each architecture
#   Tessarin-VERSION-win64.zip, Tessarin-VERSION-win64-setup.exe, Tessarin-VERSION-win64.msi
#                                       the Windows downloads (scripts/build-windows.sh)
#   SHA256SUMS                          the checksums of all of the above
#   winget/                             the winget manifests of the Windows installers, for
#                                       winget's community repository
#                                       (scripts/winget-manifests.sh), checked there
#   apt/                                the signed apt repository (scripts/apt-repository.sh):
#                                       suites bookworm, trixie and forky, their debug
#                                       symbols in bookworm-debug, trixie-debug and
#                                       forky-debug, and its public key, apt/tessarin.asc
# Each source package is made once; every architecture's binary packages are built from the
# git tree by scripts/build-deb.sh, whose source package must be the same to the byte as the
# one published, as its .changes file's checksums show.
#
# Usage: scripts/release.sh [--check]
#   --check  runs scripts/check-deb.sh on each architecture's packages once they are built,
#            installs the other architectures' packages into plain systems of their release
#            and architecture
#            and uses them there (as scripts/test-arm-package.sh does), and at the end
#            installs from the repository (tests/deb/apt_repository.sh) on Debian 12, 13 and
#            14
# Environment:
#   TESSARIN_RELEASE_KEY    the GnuPG key in your keyring that signs the repository; without
#                           it, a throwaway key made for this run signs it (for trying only)
#   TESSARIN_RELEASE_ARCHS  the architectures (default all: "amd64 arm64 armhf i386 ppc64el
#                           riscv64 s390x"), each built for the releases that have it
# Needs root, and the signing key in root's keyring (or GNUPGHOME's).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deb-builder.sh
source scripts/apt-repository.sh
source scripts/windows-qt-background.sh

check=false
case "${1:-}" in
    --check) check=true ;;
    "") ;;
    *)
        echo "usage: $0 [--check]" >&2
        exit 2
        ;;
esac
[ "$(id -u)" -eq 0 ] || deb_die "run it as root"
archs=${TESSARIN_RELEASE_ARCHS-$apt_archs}
for arch in $archs; do
    case " $apt_archs " in
        *" $arch "*) ;;
        *) deb_die "TESSARIN_RELEASE_ARCHS: no architecture '$arch' ($apt_archs)" ;;
    esac
done
[ -n "$archs" ] || deb_die "TESSARIN_RELEASE_ARCHS names no architecture"
# The repository test installs the amd64 packages.
if $check && [[ " $archs " != *" amd64 "* ]]; then
    deb_die "--check needs amd64 in TESSARIN_RELEASE_ARCHS"
fi
scripts/setup.sh deb
scripts/setup.sh release
# The install test's X server, window manager and screenshots.
$check && scripts/setup.sh test

work=$(mktemp -d)
trap 'windows_qt_stop; apt_signing_key_done; rm -rf "$work"' EXIT
# The key first: a missing one is better found before hours of builds.
apt_signing_key "${TESSARIN_RELEASE_KEY:-}" "$work/gnupg"
if $apt_throwaway_key; then
    echo "${0##*/}: WARNING: TESSARIN_RELEASE_KEY names no key, so the repository is signed" \
        "with a throwaway key made for this run, which nobody else has: for trying only," \
        "never to publish" >&2
fi

# Qt for Windows builds beside the packages, whose builds and checks wait on the network and
# the disk much of their time.
windows_qt_start_background

out=build/release
rm -rf "$out"
mkdir -p "$out"
upstream=$(dpkg-parsechangelog -l debian/changelog -SVersion)
upstream=${upstream%-*}
orig=tessarin_$upstream.orig.tar.xz

# Makes the release's source package and publishes it; every release's upstream tarball must
# be the same. Sets version, and keeps it in versions[RELEASE].
declare -A versions
publish_source()
{
    local release=$1
    dsc=$(deb_source_package "$release" "$work/source-$release")
    version=$(sed -n 's/^Version: //p' "$dsc")
    versions[$release]=$version
    if [ -f "$out/$orig" ]; then
        cmp "$out/$orig" "$work/source-$release/$orig" ||
            deb_die "the upstream tarball of $release differs from the one published"
    fi
    mv "$work/source-$release"/* "$out/"
}

# Checks that the source package the build of ARCH lists in its .changes file is the one
# published: its every file there, with the same checksum.
check_same_source()
{
    local release=$1 arch=$2
    local changes=build/deb/$release/tessarin_${version}_$arch.changes
    [ -f "$changes" ] || deb_die "the $release $arch build left no $changes"
    local sum file listed=false
    while read -r sum file; do
        case "$file" in
            *.dsc | *.debian.tar.xz | *.orig.tar.xz) ;;
            *) continue ;;
        esac
        [ "$file" = "${dsc##*/}" ] && listed=true
        [ -f "$out/$file" ] || deb_die "$changes lists $file, which is not published"
        [ "$(sha256sum <"$out/$file" | cut -d' ' -f1)" = "$sum" ] ||
            deb_die "the $arch build's $file is not the published one ($changes: $sum)"
    done < <(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1, $3 }' \
        "$changes")
    $listed || deb_die "$changes does not list the source package ${dsc##*/}"
}

# The other architectures' packages are not run by piuparts or autopkgtest, which would run
# them under emulation: they are installed with apt into a plain system of their release and
# architecture and used there.
install_foreign_package()
{
    local release=$1 arch=$2 system
    system=$(scripts/arm-system.sh "$arch" "$release")
    tests/arm/installed_package.sh "$system" "build/deb/$release/tessarin_${version}_$arch.deb" res
}

# Every source package first, from the same tree; every build below must then find the
# same one in the tree (changing the tree during a release is caught there).
for release in "${apt_releases[@]}"; do
    publish_source "$release"
    echo "== $release: source package $version"
done
for release in "${apt_releases[@]}"; do
    version=${versions[$release]}
    dsc=$out/tessarin_$version.dsc
    for arch in $archs; do
        deb_release_has "$release" "$arch" || continue
        scripts/build-deb.sh "$release" "$arch"
        check_same_source "$release" "$arch"
        if $check; then
            scripts/check-deb.sh "$release" "$arch"
            [ "$arch" = amd64 ] || install_foreign_package "$release" "$arch"
        fi
        cp "build/deb/$release/tessarin_${version}_$arch.deb" \
            "build/deb/$release/tessarin-dbgsym_${version}_$arch.deb" "$out/" ||
            deb_die "the $release $arch build left no packages"
    done
done

echo "== the apt repository"
apt_repository_make "$work/reprepro" "$out/apt"
for release in "${apt_releases[@]}"; do
    version=${versions[$release]}
    apt_repository_add "$release" "$out/tessarin_$version.dsc" "$out"/tessarin*_"${version}"_*.deb
done

echo "== the Windows downloads"
windows_qt_wait
scripts/build-windows.sh
cp "build/windows/Tessarin-$upstream-win64.zip" "build/windows/Tessarin-$upstream-win64-setup.exe" \
    "build/windows/Tessarin-$upstream-win64.msi" "$out/" ||
    deb_die "scripts/build-windows.sh left no Windows downloads of version $upstream"
echo "== the winget manifests"
scripts/winget-manifests.sh build/windows "$out" "$out/winget" >/dev/null
tests/windows/check_winget_manifests.py "$out/winget" "$out" \
    "$(sed -n 's/^TESSARIN_WEB_ADDRESS:STRING=//p' build/windows/CMakeCache.txt)" "$upstream" ||
    deb_die "the winget manifests fail their check"

(cd "$out" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort |
    xargs -d '\n' sha256sum --) >"$work/SHA256SUMS" || deb_die "could not make SHA256SUMS"
mv "$work/SHA256SUMS" "$out/"

if $check; then
    for release in "${apt_releases[@]}"; do
        tests/deb/apt_repository.sh "$release"
    done
fi
echo "== the release is in $out/:"
ls -l "$out"
