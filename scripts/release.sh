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
#            and architecture and uses them there (as scripts/test-arm-package.sh does), and
#            at the end installs from the repository (tests/deb/apt_repository.sh) on each
#            release
# Environment:
#   TESSARIN_RELEASE_KEY    the GnuPG key in your keyring that signs the repository; without
#                           it, a throwaway key made for this run signs it (for trying only)
#   TESSARIN_RELEASE_ARCHS  the architectures (default all: "amd64 arm64 armhf i386 ppc64el
#                           riscv64 s390x"), each built for the releases that have it; or
#                           RELEASE:ARCH, built for that release alone ("amd64 trixie:arm64")
#   TESSARIN_RELEASE_RELEASES
#                           the releases built (default all: "bookworm trixie forky"); the
#                           repository serves only those
#   TESSARIN_RELEASE_JOBS   how many architectures build (and, with --check, are checked) side
#                           by side, each in a copy of the tree of its own (default a quarter
#                           of the processors, at least one)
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

out=$PWD/build/release
# The builds' logs, beside what is published.
logs=$PWD/build/release-logs
rm -rf "$out" "$logs"
mkdir -p "$out" "$logs"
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

# Checks that the source package the build of ARCH in TREE lists in its .changes file is the
# one published: its every file there, with the same checksum.
check_same_source()
{
    local tree=$1 release=$2 arch=$3
    local version=${versions[$release]}
    local changes=$tree/build/deb/$release/tessarin_${version}_$arch.changes
    [ -f "$changes" ] || die "the $release $arch build left no $changes"
    local sum file listed=false
    while read -r sum file; do
        case "$file" in
            *.dsc | *.debian.tar.xz | *.orig.tar.xz) ;;
            *) continue ;;
        esac
        [ "$file" = "tessarin_$version.dsc" ] && listed=true
        [ -f "$out/$file" ] || die "$changes lists $file, which is not published"
        [ "$(sha256sum <"$out/$file" | cut -d' ' -f1)" = "$sum" ] ||
            die "the $arch build's $file is not the published one ($changes: $sum)"
    done < <(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1, $3 }' \
        "$changes")
    $listed || die "$changes does not list the source package tessarin_$version.dsc"
}

# Builds a release's packages of one architecture in TREE, a copy of the tree of its own, and
# with --check checks them there. The other architectures' packages are not run by piuparts or
# autopkgtest, which would run them under emulation: they are installed with apt into a plain
# system of their release and architecture and used there. Then publishes them.
# Usage: release_build TREE RELEASE ARCH
release_build()
{
    local tree=$1 release=$2 arch=$3
    local version=${versions[$release]}
    local built=$tree/build/deb/$release
    "$tree/scripts/build-deb.sh" "$release" "$arch"
    check_same_source "$tree" "$release" "$arch"
    if $check; then
        "$tree/scripts/check-deb.sh" "$release" "$arch"
        if [ "$arch" != amd64 ]; then
            local system
            system=$("$tree/scripts/arm-system.sh" "$arch" "$release")
            "$tree/tests/arm/installed_package.sh" "$system" \
                "$built/tessarin_${version}_$arch.deb" "$tree/res"
        fi
    fi
    cp "$built/tessarin_${version}_$arch.deb" "$built/tessarin-dbgsym_${version}_$arch.deb" \
        "$out/" || die "the $release $arch build left no packages"
    # And everything the build left where a build in the tree itself leaves it, for the
    # repository's test and for a look at the logs.
    mkdir -p "build/deb/$release"
    rm -f build/deb/"$release"/tessarin*_"$arch".{deb,changes,buildinfo,build}
    cp -p "$built"/* "build/deb/$release/"
}

# One job of the builds: the packages of each RELEASE:ARCH in turn, in a copy of the tree of
# its own (which holds the tree's uncommitted changes: two builds in one tree would write the
# same files at once), logged to build/release-logs/NAME.log. amd64's releases make one job,
# in order, as each one's piuparts upgrades from the build checked before it (Debian 14's
# from Debian 13's); every other release and architecture makes a job of its own.
# Usage: release_job NAME RELEASE:ARCH...
release_job()
{
    local name=$1 pair start=$SECONDS
    shift
    local tree=$work/tree-$name
    mkdir -p "$tree"
    tar -c --exclude=./build . | tar -x -C "$tree"
    for pair in "$@"; do
        release_build "$tree" "${pair%:*}" "${pair#*:}"
        echo "== ${pair%:*} ${pair#*:}: built$($check && echo ", checked and installed")"
    done >"$logs/$name.log" 2>&1
    rm -rf "$tree"
    echo "== $name: done in $((SECONDS - start)) s"
}

# The jobs, as NAME RELEASE:ARCH... lines, the longest first.
release_jobs()
{
    local release arch amd64=()
    for release in "${apt_releases[@]}"; do
        ! release_builds "$release" amd64 || amd64+=("$release:amd64")
    done
    [ ${#amd64[@]} -eq 0 ] || echo "amd64 ${amd64[*]}"
    for release in "${apt_releases[@]}"; do
        for arch in $(deb_archs "$release"); do
            if [ "$arch" != amd64 ] && release_builds "$release" "$arch"; then
                echo "$release-$arch $release:$arch"
            fi
        done
    done
}

# Runs the jobs, JOBS at a time. A job that fails is reported with its log's end; the
# others already running finish, no other starts, and the release fails.
run_release_jobs()
{
    local list name pairs failed=() finished status
    local -A running=()
    list=$(release_jobs)
    while read -r name pairs; do
        while [ ${#running[@]} -ge "$jobs" ]; do
            wait -n -p finished "${!running[@]}" && status=0 || status=$?
            [ "$status" -eq 0 ] || failed+=("${running[$finished]}")
            unset "running[$finished]"
        done
        [ ${#failed[@]} -eq 0 ] || break
        # shellcheck disable=SC2086 # the pairs are words
        release_job "$name" $pairs &
        running[$!]=$name
    done <<<"$list"
    while [ ${#running[@]} -gt 0 ]; do
        wait -n -p finished "${!running[@]}" && status=0 || status=$?
        [ "$status" -eq 0 ] || failed+=("${running[$finished]}")
        unset "running[$finished]"
    done
    for name in "${failed[@]}"; do
        echo "== $name failed; the end of its log, $logs/$name.log:" >&2
        tail -n 40 "$logs/$name.log" >&2
    done
    [ ${#failed[@]} -eq 0 ] || die "the builds of ${failed[*]} failed"
}

# Every source package first, from the same tree; every build below must then find the
# same one in its copy of the tree (changing the tree during a release is caught there).
for release in "${apt_releases[@]}"; do
    publish_source "$release"
    echo "== $release: source package $version"
done
# The systems the jobs share, made before they start: the build systems and, with --check,
# the plain ones piuparts and the autopkgtest use, and the emulators of the other
# architectures. Two jobs would otherwise make the same one at once.
for release in "${apt_releases[@]}"; do
    deb_system buildd "$release" >/dev/null
    ! $check || deb_system minbase "$release" >/dev/null
done
if $check; then
    for arch in $apt_archs; do
        [ "$arch" = amd64 ] || scripts/arm-system.sh --binfmt "$arch"
    done
fi
echo "== the packages, $jobs build$([ "$jobs" -eq 1 ] || echo s) at a time"
run_release_jobs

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
echo "== the winget manifests"
scripts/winget-manifests.sh build/windows "$out" "$out/winget" >/dev/null
tests/windows/check_winget_manifests.py "$out/winget" "$out" \
    "$(sed -n 's/^TESSARIN_WEB_ADDRESS:STRING=//p' build/windows/CMakeCache.txt)" "$upstream" ||
    die "the winget manifests fail their check"

(cd "$out" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort |
    xargs -d '\n' sha256sum --) >"$work/SHA256SUMS" || die "could not make SHA256SUMS"
mv "$work/SHA256SUMS" "$out/"

if $check; then
    for release in "${apt_releases[@]}"; do
        tests/deb/apt_repository.sh "$release"
    done
fi
echo "== the release is in $out/:"
ls -l "$out"
