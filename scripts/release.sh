#!/usr/bin/env bash
# Builds everything a Tessarin release publishes, into build/release/:
#   tessarin_VERSION.orig.tar.xz        the upstream tarball, the same for every release
#   tessarin_VERSION-1~debNNu1.dsc and .debian.tar.xz
#                                       the Debian source package of Debian 12, 13 and 14
#   tessarin_..._ARCH.deb, tessarin-dbgsym_..._ARCH.deb
#                                       their binary packages for each architecture
#   Tessarin-VERSION-win64.zip, Tessarin-VERSION-win64-setup.exe, Tessarin-VERSION-win64.msi
#                                       the Windows downloads (scripts/build-windows.sh)
#   qt6-base_VERSION.dsc and the files it names
#                                       the source of the Qt the Windows downloads and the
#                                       web site carry: Debian's source package they were
#                                       built from
#   web/, tessarin-VERSION-web.tar.xz   the web site (scripts/build-web.sh), as it is served,
#                                       and packed for those who host it themselves
#   SHA256SUMS                          the checksums of all of the above
#   winget/                             the winget manifests of the Windows installers, for
#                                       winget's community repository
#                                       (scripts/winget-manifests.sh), checked there
#   apt/                                the signed apt repository (scripts/apt-repository.sh):
#                                       suites bookworm, trixie and forky, their debug
#                                       symbols in bookworm-debug, trixie-debug and
#                                       forky-debug, and its public key, apt/tessarin.asc
# Each source package is made once, from the git tree; every release and architecture's
# binary packages are then built from that published .dsc, as Debian's build daemons do, each
# into a folder of its own, build/release-work/RELEASE-ARCH/ (scripts/release-pair.sh), and
# the source package each build lists in its .changes file must be the published one to the
# byte. The pairs run side by side, as make's jobs.
#
# Usage: scripts/release.sh [--check]
#   --check  runs scripts/check-deb.sh on each architecture's packages once they are built
#            (piuparts upgrades trixie's amd64 package from bookworm's of this release, and
#            forky's from trixie's, as a system upgraded to the next Debian release meets
#            them; bookworm's has no earlier build), installs the other architectures'
#            packages into plain systems of their release and architecture and uses them
#            there (as scripts/test-arm-package.sh does), and at the end installs from the
#            repository (tests/deb/apt_repository.sh) on each release
# Environment:
#   TESSARIN_RELEASE_KEY    the GnuPG key in your keyring that signs the repository; without
#                           it, a throwaway key made for this run signs it (for trying only)
#   TESSARIN_RELEASE_ARCHS  the architectures (default all: "amd64 arm64 armhf i386 ppc64el
#                           riscv64 s390x"), each built for the releases that have it; or
#                           RELEASE:ARCH, built for that release alone ("amd64 trixie:arm64")
#   TESSARIN_RELEASE_RELEASES
#                           the releases built (default all: "bookworm trixie forky"); the
#                           repository serves only those
#   TESSARIN_RELEASE_JOBS   how many release and architecture pairs build (and, with --check,
#                           are checked) side by side (default a quarter of the processors, at
#                           least one); each logs to build/release-logs/RELEASE-ARCH.log, and
#                           a pair that fails lets the others finish, then fails the release
# Runs as a normal user with subordinate ids (scripts/build-deb.sh), with the signing key in
# the user's keyring (or GNUPGHOME's); --check, as root.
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
# piuparts is part of the check, and only root runs it.
! $check || [ "$(id -u)" -eq 0 ] || die "--check runs piuparts, which needs root: run it as root"
archs=${TESSARIN_RELEASE_ARCHS-$apt_archs}
for arch in $archs; do
    case " $apt_archs " in
        *" ${arch#*:} "*) ;;
        *) die "TESSARIN_RELEASE_ARCHS: no architecture '${arch#*:}' ($apt_archs)" ;;
    esac
    [[ "$arch" != *:* ]] || deb_release_has "${arch%%:*}" "${arch#*:}" ||
        die "TESSARIN_RELEASE_ARCHS: Debian ${arch%%:*} has no ${arch#*:}"
done
[ -n "$archs" ] || die "TESSARIN_RELEASE_ARCHS names no architecture"
# Whether the release builds RELEASE's ARCH: one the release has, named alone or with it.
# Usage: release_builds RELEASE ARCH
release_builds()
{
    deb_release_has "$1" "$2" && [[ " $archs " == *" $2 "* || " $archs " == *" $1:$2 "* ]]
}
if [ -n "${TESSARIN_RELEASE_RELEASES+set}" ]; then
    for release in $TESSARIN_RELEASE_RELEASES; do
        [[ " ${apt_releases[*]} " == *" $release "* ]] ||
            die "TESSARIN_RELEASE_RELEASES: no release '$release' (${apt_releases[*]})"
    done
    read -r -a apt_releases <<<"$TESSARIN_RELEASE_RELEASES"
    [ ${#apt_releases[@]} -gt 0 ] || die "TESSARIN_RELEASE_RELEASES names no release"
fi
jobs=${TESSARIN_RELEASE_JOBS:-$(($(nproc) / 4))}
[[ "$jobs" =~ ^[0-9]+$ ]] || die "TESSARIN_RELEASE_JOBS is no number: $jobs"
[ "$jobs" -ge 1 ] || jobs=1
# The repository test installs the amd64 packages.
if $check && [[ " $archs " != *" amd64 "* ]]; then
    die "--check needs amd64 in TESSARIN_RELEASE_ARCHS"
fi
scripts/setup.sh deb
scripts/setup.sh release
# The install test's X server, window manager and screenshots.
$check && scripts/setup.sh test

work=$(mktemp -d)
at_exit "rm -rf '$work'"
at_exit apt_signing_key_done
at_exit windows_qt_stop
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

published=build/release
out=$PWD/$published
# Each pair's folder and log, beside what is published.
pairs_out=build/release-work
logs=build/release-logs
rm -rf "$out" "$pairs_out" "$logs"
mkdir -p "$out" "$pairs_out" "$logs"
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
            die "the upstream tarball of $release differs from the one published"
    fi
    mv "$work/source-$release"/* "$out/"
}

# The pairs, as RELEASE ARCH lines, the longest first: amd64's, which piuparts and the
# autopkgtest check.
release_pairs()
{
    local release arch
    for release in "${apt_releases[@]}"; do
        ! release_builds "$release" amd64 || echo "$release amd64"
    done
    for release in "${apt_releases[@]}"; do
        for arch in $(deb_archs "$release"); do
            [ "$arch" = amd64 ] || ! release_builds "$release" "$arch" || echo "$release $arch"
        done
    done
}

# The release whose amd64 build piuparts upgrades RELEASE's from, as a system upgraded to
# RELEASE meets it: the Debian release before it, when this release builds it.
# Usage: earlier_release RELEASE
earlier_release()
{
    local earlier
    case "$1" in
        trixie) earlier=bookworm ;;
        forky) earlier=trixie ;;
        *) return 0 ;;
    esac
    [ -z "${versions[$earlier]:-}" ] || echo "$earlier"
}

# Writes the makefile of the pairs: each pair's build, then with --check its check, which for
# amd64 waits for the build it upgrades from too. Each step leaves a stamp in STAMPS when it
# passed: RELEASE-ARCH.built, then RELEASE-ARCH.done.
# Usage: pairs_makefile STAMPS
pairs_makefile()
{
    local stamps=$1 release arch name earlier deb
    printf 'all:'
    while read -r release arch; do
        printf ' %s' "$stamps/$release-$arch.done"
    done <<<"$pairs"
    printf '\n'
    while read -r release arch; do
        name=$release-$arch
        printf '%s:\n\t%s\n\ttouch $@\n' "$stamps/$name.built" \
            "scripts/release-pair.sh --log $logs/$name.log build $release $arch $published/tessarin_${versions[$release]}.dsc $pairs_out/$name"
        if ! $check; then
            printf '%s: %s\n\ttouch $@\n' "$stamps/$name.done" "$stamps/$name.built"
            continue
        fi
        earlier='' deb=''
        [ "$arch" != amd64 ] || earlier=$(earlier_release "$release")
        [ -z "$earlier" ] ||
            deb=$pairs_out/$earlier-amd64/tessarin_${versions[$earlier]}_amd64.deb
        printf '%s: %s\n\t%s\n\ttouch $@\n' "$stamps/$name.done" \
            "$stamps/$name.built${earlier:+ $stamps/$earlier-amd64.built}" \
            "scripts/release-pair.sh --log $logs/$name.log check $release $arch $pairs_out/$name${deb:+ $deb}"
    done <<<"$pairs"
}

# Runs the pairs, JOBS at a time. One that fails lets the others finish; then each one that
# failed is named with its log's end, and the release fails.
run_pairs()
{
    local stamps=$work/stamps release arch name earlier failed=() status=0
    mkdir -p "$stamps"
    pairs_makefile "$stamps" >"$work/pairs.mk"
    make -s -k -j "$jobs" -f "$work/pairs.mk" 2>"$work/make.log" || status=$?
    while read -r release arch; do
        name=$release-$arch
        [ ! -f "$stamps/$name.done" ] || continue
        failed+=("$release $arch")
        earlier=''
        [ "$arch" != amd64 ] || earlier=$(earlier_release "$release")
        if [ -f "$stamps/$name.built" ] && [ -n "$earlier" ] &&
            [ ! -f "$stamps/$earlier-amd64.built" ]; then
            echo "== $release $arch: not checked, as the $earlier amd64 build it upgrades" \
                "from failed" >&2
        else
            echo "== $release $arch failed; the end of its log, $logs/$name.log:" >&2
            tail -n 40 "$logs/$name.log" >&2
        fi
    done <<<"$pairs"
    if [ ${#failed[@]} -gt 0 ]; then
        die "$(printf '%s, ' "${failed[@]}" | sed 's/, $//') failed"
    fi
    [ "$status" -eq 0 ] || { cat "$work/make.log" >&2; die "make failed"; }
}

# Every source package first, from the tree; every build below builds the published one.
for release in "${apt_releases[@]}"; do
    publish_source "$release"
    echo "== $release: source package $version"
done
# The systems the pairs share, made before they start: the build systems and, with --check,
# the plain ones piuparts and the autopkgtest use, and the emulators of the other
# architectures. Two pairs would otherwise make the same one at once, the one waiting on the
# other.
for release in "${apt_releases[@]}"; do
    deb_system buildd "$release" >/dev/null
    ! $check || deb_system minbase "$release" >/dev/null
done
if $check; then
    for arch in $apt_archs; do
        [ "$arch" = amd64 ] || scripts/arm-system.sh --binfmt "$arch"
    done
fi
pairs=$(release_pairs)
if $check; then
    for release in "${apt_releases[@]}"; do
        earlier=$(earlier_release "$release")
        if [ -n "$earlier" ]; then
            echo "== $release amd64: piuparts upgrades from the $earlier amd64 build"
        elif [ "$release" = bookworm ]; then
            echo "== bookworm amd64: piuparts tests no upgrade: no release before it is packaged"
        else
            echo "== $release amd64: piuparts tests no upgrade: the release before it is not" \
                "built (TESSARIN_RELEASE_RELEASES)"
        fi
    done
fi
echo "== the packages, $(wc -l <<<"$pairs") release and architecture pairs, $jobs at a time"
run_pairs
while read -r release arch; do
    cp "$pairs_out/$release-$arch"/tessarin{,-dbgsym}_"${versions[$release]}_$arch.deb" "$out/" ||
        die "the $release $arch build left no packages"
done <<<"$pairs"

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
    die "scripts/build-windows.sh left no Windows downloads of version $upstream"
# The source of the Qt they carry, beside them, where their notices say it is: Debian's
# source package, as Qt was built from it.
qt_source_package=$(ls "$(scripts/windows-qt.sh)"/download/*.dsc)
dcmd cp "$qt_source_package" "$out/" || die "could not copy Qt's source package"
echo "== the winget manifests"
scripts/winget-manifests.sh build/windows "$out" "$out/winget" >/dev/null
tests/windows/check_winget_manifests.py "$out/winget" "$out" \
    "$(sed -n 's/^TESSARIN_WEB_ADDRESS:STRING=//p' build/windows/CMakeCache.txt)" "$upstream" ||
    die "the winget manifests fail their check"

echo "== the web site"
scripts/build-web.sh
web_release=$(cat build/web/release.txt)
grep -qF "data-release=\"$web_release\"" build/web/index.html ||
    die "build/web/index.html is not of release $web_release (build/web/release.txt)"
cp -a build/web "$out/web"
# The same site gives the same tarball to the byte: dated as the upstream tarball, its files
# in one order and owned by nobody in particular.
web_date=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l dist/changelog.in -STimestamp)}
tar --create --format=gnu --sort=name --mtime="@$web_date" --owner=0 --group=0 \
    --numeric-owner --mode=go-w -C "$out" --transform="s,^web,tessarin-$upstream-web," web |
    xz -9 -T1 >"$out/tessarin-$upstream-web.tar.xz" || die "could not pack the web site"
# The source of the Qt it carries, which its licences page says is published beside the
# downloads: the Windows downloads' Qt's, unless the two were built from different versions.
web_qt_source_package=$(ls "$(scripts/web-qt.sh)"/download/*.dsc)
dcmd cp "$web_qt_source_package" "$out/" || die "could not copy the web Qt's source package"
echo "== the web site: release $web_release"

(cd "$out" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort |
    xargs -d '\n' sha256sum --) >"$work/SHA256SUMS" || die "could not make SHA256SUMS"
mv "$work/SHA256SUMS" "$out/"

if $check; then
    for release in "${apt_releases[@]}"; do
        tests/deb/apt_repository.sh "$release" "$pairs_out/$release-amd64"
    done
fi
echo "== the release is in $out/:"
ls -l "$out"
