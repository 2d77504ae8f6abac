# shellcheck shell=bash
# What scripts/build-deb.sh and scripts/check-deb.sh share: the releases Tessarin is packaged
# for, the clean systems the packages are built in (pbuilder's base tarballs, kept in the
# cache), the source package made from the git tree, and one build of it. Source it from the
# top of the repository, as root.

source scripts/debian-archive.sh
deb_cache=${TESSARIN_CACHE:-/var/cache/tessarin}/deb
deb_build_arch=$(dpkg --print-architecture)

deb_die()
{
    echo "${0##*/}: $*" >&2
    exit 1
}

# Takes a script's command line, RELEASE ARCH, into $release and $arch, and checks that it runs
# as root.
deb_arguments()
{
    release=${1:-} arch=${2:-}
    case "$release:$arch" in
        bookworm:amd64 | bookworm:arm64 | bookworm:armhf | trixie:amd64 | trixie:arm64 | trixie:armhf) ;;
        forky:amd64 | forky:arm64 | forky:armhf) ;;
        *)
            echo "usage: $0 bookworm|trixie|forky amd64|arm64|armhf" >&2
            exit 2
            ;;
    esac
    [ "$(id -u)" -eq 0 ] || deb_die "run it as root"
}

# Lets dpkg in a system being made skip its file system syncs: a throwaway system needs
# no protection against power loss, and the builds install many packages into it.
# Usage: deb_unsafe_io ROOT_DIR
deb_unsafe_io()
{
    echo force-unsafe-io >"$1/etc/dpkg/dpkg.cfg.d/unsafe-io"
}

# Sets deb_release_number (12, 13 or 14) for a release name, or fails.
deb_release()
{
    case "$1" in
        bookworm) deb_release_number=12 ;;
        trixie) deb_release_number=13 ;;
        forky) deb_release_number=14 ;;
        *) deb_die "unknown release '$1' (bookworm, trixie or forky)" ;;
    esac
}

# Prints pbuilder's settings for a release's build system: debootstrap's script for a testing
# release this machine's debootstrap does not know, and apt letting the Valid-Until date of a
# frozen archive pass (suite_expired).
# Usage: deb_pbuilder_config RELEASE
deb_pbuilder_config()
{
    local release=$1 config=$deb_cache/pbuilderrc-$1 new
    mkdir -p "$deb_cache"
    new=$(mktemp "$config.XXXXXX")
    {
        # pbuilder takes a release's debootstrap script from a file of its name in its hook
        # folder, which holds nothing else.
        if [ ! -e "/usr/share/debootstrap/scripts/$release" ]; then
            local scripts=$deb_cache/debootstrap-scripts
            mkdir -p "$scripts" && ln -sfn "$(debootstrap_script "$release")" "$scripts/$release"
            echo "HOOKDIR=$scripts"
        fi
        # With both architectures' qmake6 installed for a cross build, forky's python3 fails
        # to configure: its hook asks py3clean for the files of "qmake6", which then names
        # two packages. Installed before them, it configures.
        [ "$release" != forky ] || echo 'EXTRAPACKAGES=python3'
        if suite_expired "$(deb_mirror)" "$release"; then
            echo 'APTGETOPT=(-o Acquire::Check-Valid-Until=false)'
        fi
    } >"$new" && mv "$new" "$config"
    echo "$config"
}

# Prints the clean build system of a release, a pbuilder base tarball, making it the first
# time (a few minutes) and bringing its packages up to date when it is over a week old.
deb_base_system()
{
    local release=$1
    local base=$deb_cache/$release-$deb_build_arch.tgz
    local aptcache=$deb_cache/aptcache-$release
    local mirror config
    mirror=$(deb_mirror)
    config=$(deb_pbuilder_config "$release")
    mkdir -p "$aptcache"
    if [ ! -f "$base" ]; then
        echo "${0##*/}: making the clean Debian $release build system (once per machine)" >&2
        pbuilder create --configfile "$config" --basetgz "$base.new" --distribution "$release" \
            --architecture "$deb_build_arch" --aptcache "$aptcache" \
            ${mirror:+--mirror "$mirror"} >"$deb_cache/create-$release.log" 2>&1 || {
            tail -n 30 "$deb_cache/create-$release.log" >&2
            deb_die "pbuilder could not make the $release build system"
        }
        local script
        script=$(mktemp)
        declare -f deb_unsafe_io >"$script"
        echo 'deb_unsafe_io /' >>"$script"
        pbuilder execute --basetgz "$base.new" --save-after-exec -- "$script" \
            >>"$deb_cache/create-$release.log" 2>&1 ||
            deb_die "could not set up dpkg in the $release build system"
        rm -f "$script"
        mv "$base.new" "$base"
    elif [ -n "$(find "$base" -mtime +7)" ]; then
        pbuilder update --configfile "$config" --basetgz "$base" --aptcache "$aptcache" \
            >"$deb_cache/update-$release.log" 2>&1 || {
            tail -n 30 "$deb_cache/update-$release.log" >&2
            deb_die "pbuilder could not update the $release build system"
        }
    fi
    echo "$base"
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
    tree=$(git stash create)
    tree=${tree:-HEAD}
    work=$(mktemp -d)
    local source=$work/tessarin-$upstream
    git archive --format=tar --prefix="tessarin-$upstream/" "$tree" | tar -x -C "$work" ||
        deb_die "could not export the git tree"

    local upstream_date orig=tessarin_$upstream.orig.tar.xz
    upstream_date=$(dpkg-parsechangelog -l dist/changelog.in -STimestamp)
    (cd "$work" && tar --create --format=gnu --sort=name --mtime="@$upstream_date" \
        --owner=0 --group=0 --numeric-owner --mode=go-w \
        --exclude="tessarin-$upstream/debian" "tessarin-$upstream") |
        xz -6 -T1 >"$work/$orig" || deb_die "could not make the upstream tarball"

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
    # build system (git archive makes them group-writable): the source package pbuilder makes
    # again there from them, which the .changes file lists, is then this one to the byte.
    chmod -R go-w "$source"

    (cd "$work" && dpkg-source --build "tessarin-$upstream" >dpkg-source.log 2>&1) || {
        cat "$work/dpkg-source.log" >&2
        deb_die "dpkg-source could not make the source package"
    }
    mkdir -p "$out"
    local dsc=tessarin_$version.dsc
    mv "$work/$orig" "$work/$dsc" "$work/tessarin_$version.debian.tar.xz" "$out/"
    rm -rf "$work"
    echo "$out/$dsc"
}

# Builds the binary packages from a source package in the release's clean system with
# pbuilder, for ARCH (cross-built with Debian's cross compilers when it is not this machine's),
# and leaves them, the .changes and .buildinfo files and the build log (NAME_VERSION_ARCH.build)
# in OUT_DIR. Further arguments go to pbuilder.
# Usage: deb_binary_build RELEASE ARCH DSC OUT_DIR [PBUILDER_OPTION...]
deb_binary_build()
{
    local release=$1 arch=$2 dsc=$3 out=$4
    shift 4
    local base version settings
    base=$(deb_base_system "$release")
    settings=$(deb_pbuilder_config "$release")
    version=$(sed -n 's/^Version: //p' "$dsc")
    mkdir -p "$out"
    # A cross build's dependencies are resolved by apt, the only resolver of pbuilder's that
    # knows two architectures.
    local cross=() config
    config=$(mktemp)
    if [ "$arch" != "$deb_build_arch" ]; then
        echo PBUILDERSATISFYDEPENDSCMD=/usr/lib/pbuilder/pbuilder-satisfydepends-apt >"$config"
        cross=(--host-arch "$arch" --configfile "$config")
    fi
    local log=$out/tessarin_${version}_$arch.build
    pbuilder build --configfile "$settings" --basetgz "$base" \
        --aptcache "$deb_cache/aptcache-$release" --buildresult "$out" "${cross[@]}" "$@" \
        "$dsc" >"$log" 2>&1 || {
        rm -f "$config"
        tail -n 40 "$log" >&2
        deb_die "the $release $arch build failed; its log: $log"
    }
    rm -f "$config"
}

# Prints a plain Debian system of a release (debootstrap's minbase, as a tarball), making it
# the first time: the clean system piuparts and autopkgtest install the packages into.
deb_plain_system()
{
    local release=$1
    local tarball=$deb_cache/$release-$deb_build_arch-minbase.tgz
    if [ ! -f "$tarball" ]; then
        echo "${0##*/}: making a plain Debian $release system (once per machine)" >&2
        local root mirror
        root=$(mktemp -d)
        chmod 755 "$root" # the system's /, which mktemp makes for its owner alone
        mirror=$(deb_mirror)
        mkdir -p "$deb_cache"
        local where=()
        [ -z "$mirror" ] || where=("$mirror" "$(debootstrap_script "$release")")
        debootstrap --variant=minbase "$release" "$root" "${where[@]}" \
            >"$deb_cache/debootstrap-$release.log" 2>&1 || {
            tail -n 30 "$deb_cache/debootstrap-$release.log" >&2
            deb_die "debootstrap could not make a plain $release system"
        }
        deb_unsafe_io "$root"
        # Only the Debian archive's entry, which debootstrap wrote: the repositories the
        # tests add keep every check.
        if [ -n "$mirror" ] && suite_expired "$mirror" "$release"; then
            sed -i 's/^deb /deb [check-valid-until=no] /' "$root/etc/apt/sources.list"
        fi
        tar -C "$root" -czf "$tarball.new" . || deb_die "could not pack the plain $release system"
        rm -rf "$root"
        mv "$tarball.new" "$tarball"
    fi
    echo "$tarball"
}

# Runs the lintian of a release on a .changes file and the packages it lists, in the release's
# clean build system with lintian installed for this run alone: each release's lintian knows
# the tags of its own Debian, which an older one does not. Writes its report to REPORT and
# returns lintian's exit code.
# Usage: deb_lintian RELEASE CHANGES REPORT [LINTIAN_OPTION...]
deb_lintian()
{
    local release=$1 changes=$2 report=$3
    shift 3
    local base settings folder reports apt_options=
    base=$(deb_base_system "$release")
    settings=$(deb_pbuilder_config "$release")
    grep -q '^APTGETOPT=' "$settings" && apt_options='-o Acquire::Check-Valid-Until=false'
    folder=$(cd "$(dirname "$changes")" && pwd)
    reports=$(mktemp -d)
    cat >"$reports/run-lintian" <<END
#!/bin/sh
apt-get update -qq $apt_options &&
    apt-get install -y -qq --no-install-recommends lintian >/dev/null || exit 100
cd "$folder" && lintian "\$@" "$(basename "$changes")" >"$reports/report" 2>&1
echo \$? >"$reports/status"
END
    pbuilder execute --configfile "$settings" --basetgz "$base" \
        --aptcache "$deb_cache/aptcache-$release" --bindmounts "$folder $reports" \
        -- "$reports/run-lintian" "$@" >"$reports/pbuilder.log" 2>&1 || true
    if [ ! -f "$reports/status" ]; then
        tail -n 30 "$reports/pbuilder.log" >&2
        rm -rf "$reports"
        deb_die "could not run $release's lintian in its build system"
    fi
    local status
    status=$(cat "$reports/status")
    cp "$reports/report" "$report"
    rm -rf "$reports"
    return "$status"
}
