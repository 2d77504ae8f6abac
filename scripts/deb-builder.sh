# shellcheck shell=bash
# What scripts/build-deb.sh and scripts/check-deb.sh share: the releases Tessarin is packaged
# for, the clean systems the packages are built and checked in (tarballs mmdebstrap makes, kept
# in the cache), the source package made from the git tree, and one build of it with sbuild.
# Source it from the top of the repository.
#
# sbuild and autopkgtest enter the systems in user namespaces, with the subordinate ids of
# /etc/subuid and /etc/subgid: useradd gives them to every user, and scripts/setup.sh deb to
# root.

source scripts/lib.sh
source scripts/system.sh
deb_build_arch=$(dpkg --print-architecture)

# Says how the script is used, with deb_usage_more (what may follow RELEASE ARCH, when the
# script sets it), and exits with 2.
deb_usage()
{
    echo "usage: $0 bookworm|trixie|forky ARCH${deb_usage_more:+ $deb_usage_more}, ARCH one" \
        "of the release's: $(deb_archs bookworm) on bookworm, $(deb_archs trixie) on trixie" \
        "and forky" >&2
    exit 2
}

# Takes a script's command line, RELEASE ARCH, into $release and $arch.
deb_arguments()
{
    release=${1:-} arch=${2:-}
    deb_release_has "$release" "$arch" || deb_usage
    system_possible ||
        die "no user namespace with this user's ids in /etc/subuid and /etc/subgid"
}

# Takes the command line of a script that checks built packages, [--upgrade-from DEB] RELEASE
# ARCH [OUT_DIR], given in the folder CALLER_DIR, into $upgrade_from (empty when none), $release,
# $arch, $out (default build/deb/RELEASE), and the build's $changes and $version.
# Usage: deb_check_arguments CALLER_DIR ARGUMENT...
deb_check_arguments()
{
    local caller=$1
    shift
    # shellcheck disable=SC2034 # for the script that takes it
    upgrade_from=
    if [ "${1:-}" = --upgrade-from ] && [ $# -ge 2 ]; then
        # shellcheck disable=SC2034 # for the script that takes it
        upgrade_from=$(cd "$caller" && realpath -m "$2")
        shift 2
    fi
    deb_usage_more="[OUT_DIR], or with --upgrade-from DEB first"
    deb_arguments "$@"
    [ $# -eq 2 ] || [ $# -eq 3 ] || deb_usage
    out=build/deb/$release
    [ $# -ne 3 ] || out=$(cd "$caller" && realpath -m "$3")
    local found=("$out"/tessarin_*_"$arch".changes)
    [ -f "${found[0]}" ] ||
        die "no $arch packages in $out: run scripts/build-deb.sh $release $arch"
    changes=${found[0]}
    version=$(sed -n 's/^Version: //p' "$changes")
}

# Sets deb_release_number (12, 13 or 14) for a release name, or fails.
deb_release()
{
    case "$1" in
        bookworm) deb_release_number=12 ;;
        trixie) deb_release_number=13 ;;
        forky) deb_release_number=14 ;;
        *) die "unknown release '$1' (bookworm, trixie or forky)" ;;
    esac
}

# Prints a clean system of a release for this machine's architecture (scripts/system.sh):
# VARIANT buildd to build in, minbase for a plain system to install into. sbuild brings its
# packages up to date for each build.
# Usage: deb_system buildd|minbase RELEASE
deb_system()
{
    local variant=$1 release=$2 include=()
    # sbuild cross-builds with apt's external solver, which Debian 13 moved to apt-utils;
    # where the system lacks it, sbuild copies in this machine's, which may not run there.
    # With both architectures' qmake6 installed for a cross build, forky's python3 fails
    # to configure: its hook asks py3clean for the files of "qmake6", which then names
    # two packages. Installed before them, it configures.
    [ "$variant" != buildd ] || include=(--include=apt-utils)
    [ "$variant:$release" != buildd:forky ] || include+=(--include=python3)
    system_make "$release" "$deb_build_arch" "$variant" "${include[@]}"
}

# Makes the source package for a release in OUT_DIR from the git tree (the committed files,
# with the changes to them not yet committed) and prints its .dsc. The upstream tarball is
# the tree without debian/, dated as upstream's release (dist/changelog.in), so the same
# sources give the same tarball to the byte. The release's version gets its own changelog
# entry: 1.2-1~deb12u1 for Debian 12, 1.2-1~deb13u1 for Debian 13 and 1.2-1~deb14u1 for
# Debian 14, so that a system upgraded to a newer release also takes that release's build.
# Usage: deb_source_package RELEASE OUT_DIR
deb_source_package()
{
    local release=$1 out=$2
    deb_release "$release"
    local base_version upstream tree work
    base_version=$(dpkg-parsechangelog -l debian/changelog -SVersion)
    upstream=${base_version%-*}
    # git stash create fails on files whose contents are committed but whose times are not
    # those git noted (as after a chown of the clone): it is given the files' times first.
    git update-index -q --refresh
    tree=$(git stash create)
    tree=${tree:-HEAD}
    work=$(mktemp -d)
    local source=$work/tessarin-$upstream
    git archive --format=tar --prefix="tessarin-$upstream/" "$tree" | tar -x -C "$work" ||
        die "could not export the git tree"

    local upstream_date orig=tessarin_$upstream.orig.tar.xz
    upstream_date=$(dpkg-parsechangelog -l dist/changelog.in -STimestamp)
    (cd "$work" && tar --create --format=gnu --sort=name --mtime="@$upstream_date" \
        --owner=0 --group=0 --numeric-owner --mode=go-w \
        --exclude="tessarin-$upstream/debian" "tessarin-$upstream") |
        xz -6 -T1 >"$work/$orig" || die "could not make the upstream tarball"

    # The release's entry is dated as the newer of the last entry and the commit built.
    local version=$base_version~deb${deb_release_number}u1 date maintainer
    date=$(dpkg-parsechangelog -l debian/changelog -STimestamp)
    date=$(printf '%s\n' "$date" "$(git log -1 --format=%ct HEAD)" | sort -n | tail -n 1)
    maintainer=$(dpkg-parsechangelog -l debian/changelog -SMaintainer)
    {
        printf 'tessarin (%s) %s; urgency=medium\n\n' "$version" "$release"
        printf '  * Built for Debian %s (%s).\n\n' "$deb_release_number" "$release"
        printf ' -- %s  %s\n\n' "$maintainer" "$(LC_ALL=C date -u -R -d "@$date")"
        cat debian/changelog
    } >"$source/debian/changelog"
    # Debian 14's dpkg takes Priority optional and Rules-Requires-Root no as the defaults, and
    # its lintian calls the fields redundant; Debian 12's dpkg and lintian want them. The
    # overrides go into Debian 14's source package alone: Debian 12's lintian takes an
    # override of a tag it does not know for an error. (Without the fields, the source
    # package made here and the one Debian 14's dpkg makes again in the build would differ.)
    if [ "$deb_release_number" -ge 14 ]; then
        cat >>"$source/debian/source/lintian-overrides" <<'END'
# Debian 12's dpkg and lintian want these fields, which Debian 14's take as the defaults.
tessarin source: redundant-priority-optional-field
tessarin source: redundant-rules-requires-root-no-field
END
    fi
    # Every file is dated as that entry: uncommitted changes are exported as a commit made
    # now, and the source package made again (for another architecture) must be the same.
    find "$source" -exec touch -h -d "@$date" {} +
    # And it has the modes dpkg-source gives the files when it unpacks the package in the
    # build system (git archive makes them group-writable): the source package sbuild makes
    # again there from them, which the .changes file lists, is then this one to the byte.
    chmod -R go-w "$source"

    (cd "$work" && dpkg-source --build "tessarin-$upstream" >dpkg-source.log 2>&1) || {
        cat "$work/dpkg-source.log" >&2
        die "dpkg-source could not make the source package"
    }
    mkdir -p "$out"
    local dsc=tessarin_$version.dsc
    mv "$work/$orig" "$work/$dsc" "$work/tessarin_$version.debian.tar.xz" "$out/"
    rm -rf "$work"
    echo "$out/$dsc"
}

# Builds the binary packages from a source package in the release's clean system with sbuild,
# for ARCH (cross-built with Debian's cross compilers when it is not this machine's), with the
# source package made again there, and leaves them, the .changes and .buildinfo files and the
# build log (NAME_VERSION_ARCH.build) in OUT_DIR. Further arguments go to sbuild.
# Usage: deb_binary_build RELEASE ARCH DSC OUT_DIR [SBUILD_OPTION...]
deb_binary_build()
{
    local release=$1 arch=$2 dsc=$3 out=$4
    shift 4
    local system version
    system=$(deb_system buildd "$release")
    version=$(sed -n 's/^Version: //p' "$dsc")
    dsc=$(realpath "$dsc")
    mkdir -p "$out"
    local log=$out/tessarin_${version}_$arch.build
    (cd "$out" && sbuild --nolog --dist="$release" --host="$arch" --source --chroot-mode=unshare --chroot="$system" "$@" \
        "$dsc") >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        die "the $release $arch build failed; its log: $log"
    }
}

# Runs the package's autopkgtest (debian/tests) on a binary package of another architecture
# in a plain system of its release and architecture (scripts/arm-system.sh), as Debian's CI
# runs it: apt installs the package there with all it needs, and the test uses the installed
# program under emulation. The amd64 package's runs in scripts/check-deb.sh's second build.
# With OUTPUT_DIR, autopkgtest leaves its logs and the test's screenshots (artifacts/) there.
# Usage: deb_autopkgtest RELEASE ARCH DSC DEB [OUTPUT_DIR]
deb_autopkgtest()
{
    local release=$1 arch=$2 dsc=$3 deb=$4 output=${5:-} system
    system=$(scripts/arm-system.sh "$arch" "$release")
    autopkgtest --no-built-binaries ${output:+--output-dir "$output"} "$deb" "$dsc" -- \
        unshare --arch "$arch" --release "$release" --tarball "$system"
}
