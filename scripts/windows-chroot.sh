#!/usr/bin/env bash
# Runs one command of the Windows build (Qt for Windows, the program and its packages) with
# Debian 13's MinGW-w64 compiler and Qt tools.
#
# On Debian 13 it simply runs the command. Elsewhere it runs it in a minimal Debian 13 system
# kept in the cache, which mmdebstrap makes on first use and again when the list of its
# packages changes. Debian 12's MinGW-w64 (10) lacks the UI Automation interfaces that Qt
# 6.8's Windows platform plugin implements for screen readers (IExpandCollapseProvider and
# the others), so Qt for Windows cannot be built with it; and on testing and unstable the
# host's Qt tools are of a newer Qt than the one Qt for Windows is built from, and the code a
# newer moc writes is refused by an older Qt's headers. The Windows program is then the same
# whichever Debian builds it.
#
# A normal user makes and enters the system without root: mmdebstrap makes it in a user
# namespace with the user's subordinate ids, it is unpacked as the user's own files, and the
# command runs in a user namespace where the user is root, so what it writes is the user's.
# Root (also inside a chroot, where the kernel allows no user namespace) enters it with
# chroot. The clone, the cache and /tmp are the same folders at the same paths inside, and the
# command runs in the current folder, with the caller's environment: what it builds is used
# outside as it is (the tests run under this machine's Wine). On a machine without Wine
# (Debian's testing release can lack it for a while), the system also gets what the Windows
# tests use, Wine among them, and scripts/test-windows.sh runs in it.
#
# Usage: windows-chroot.sh COMMAND [ARGUMENT...]
# Environment: TESSARIN_CACHE  where the system is kept (default ~/.cache/tessarin, or
#                              XDG_CACHE_HOME's; /var/cache/tessarin for root)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
clone=$(cd "$here/.." && pwd)
release=trixie

. /etc/os-release
[ "${VERSION_CODENAME:-}" = "$release" ] && exec "$@"

# shellcheck source=scripts/cache.sh
source "$here/cache.sh"
cache=$tessarin_cache
root=$cache/$release-windows-build
as_root=false
[ "$(id -u)" -ne 0 ] || as_root=true

# What the Windows build runs: the cross compiler, Qt's host tools and Linguist's, the Qt
# source's unpacker, the installers' tools (wixl dated by faketime for the MSI), and the font
# and catalogues the program carries.
packages=(
    cmake ninja-build dpkg-dev perl g++-mingw-w64-x86-64-posix
    qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n gettext
    nsis wixl msitools faketime osslsigncode fonts-crosextra-carlito ca-certificates
    debian-archive-keyring
)

# Debian 13's entries for the archive this machine already uses, for its packages and, so
# that Qt's source can be fetched, its sources; in the format of this machine's own list:
# deb822 where it has one, else one entry a line, as Debian 12's installer writes it.
# Unstable's entries name it "sid" or "unstable", and testing's may say "testing".
release_sources()
{
    local suite="\\b\\($VERSION_CODENAME\\|sid\\|unstable\\|testing\\)\\b"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -e 's/^Types:.*/Types: deb deb-src/' -e "s/$suite/$release/g" \
            /etc/apt/sources.list.d/debian.sources
    else
        sed -n "s/$suite/$release/g; s/^deb \\(.*\\)/deb \\1\\ndeb-src \\1/p" /etc/apt/sources.list
    fi
}

# Without Wine here, the system gets all that Debian 13 needs to build the Windows program
# and to test it (scripts/setup.sh windows, run in it).
tests_inside=false
command -v wine >/dev/null || tests_inside=true

# Makes the system in FOLDER with mmdebstrap, as a tarball unpacked there: as a normal user,
# the files become the user's own. It keeps apt's lists, from which Qt's source is fetched;
# apt in it, which a normal user enters as the namespace's root alone, downloads as root.
# With the tests inside, setup.sh installs what they need while mmdebstrap makes the system,
# where every id the packages use exists.
make_system_steps()
{
    local folder=$1 hooks=()
    # shellcheck disable=SC2016 # mmdebstrap's hooks name the system "$1"
    if $tests_inside; then
        hooks=(--customize-hook='mkdir -p "$1/tmp/tessarin-setup"'
               --customize-hook="copy-in $here/setup.sh $here/debian-archive.sh /tmp/tessarin-setup"
               --customize-hook='chroot "$1" bash /tmp/tessarin-setup/setup.sh windows'
               --customize-hook='rm -rf "$1/tmp/tessarin-setup"')
    fi
    local sandbox='APT::Sandbox::User "root";'
    $as_root ||
        hooks+=(--customize-hook="echo '$sandbox' >\"\$1/etc/apt/apt.conf.d/90tessarin-sandbox\"")
    mkdir -p "$folder" || return
    release_sources | mmdebstrap --variant=minbase --format=tar --skip=cleanup/apt/lists \
        --include="$(IFS=,; echo "${packages[*]}")" "${hooks[@]}" "$release" - - |
        tar -x --exclude='./dev/*' -C "$folder"
}

# Makes the system, or makes it again for a new package list, logging to a file and showing
# its end when a step fails. The new system replaces the old one only once it is complete.
make_system()
{
    local stamp=$root/etc/tessarin-packages want
    want="mmdebstrap $(printf '%s\n' "${packages[@]}" | sha256sum)"
    # With the tests inside, what setup.sh installs for them as well.
    ! $tests_inside || want+=" $(sha256sum <"$here/setup.sh")"
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && return 0
    command -v mmdebstrap >/dev/null ||
        { echo "windows-chroot.sh: no mmdebstrap: run scripts/setup.sh windows" >&2; exit 1; }
    local log=$cache/$release-windows-build.log new=$root.new
    echo "windows-chroot.sh: making a Debian 13 system for the Windows build in $root" \
        "(once per machine, a few minutes)" >&2
    rm -rf "$new"
    make_system_steps "$new" >"$log" 2>&1 || {
        tail -n 30 "$log" >&2
        rm -rf "$new"
        echo "windows-chroot.sh: making the system failed; see $log" >&2
        exit 1
    }
    echo "$want" >"$new/etc/tessarin-packages"
    rm -rf "$root"
    mv "$new" "$root"
}

mkdir -p "$cache"
make_system
# apt's downloads (of Qt's source) need the machine's name server.
rm -f "$root/etc/resolv.conf"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The clone, the cache and /tmp at their own paths; /dev with what is mounted in it (pts,
# shm), for Wine and the X server of the tests. The command runs as the caller: root, or the
# normal user as the namespace's root.
enter=(unshare --mount)
$as_root || enter=(unshare --map-root-user --mount)
export TESSARIN_CACHE=$cache
exec "${enter[@]}" sh -c '
    root=$1 clone=$2 cache=$3 folder=$4
    shift 4
    for dir in /proc /sys /dev /tmp "$cache" "$clone"; do
        mkdir -p "$root$dir" && mount --rbind "$dir" "$root$dir" || exit 1
    done
    exec chroot "$root" /usr/bin/env \
        PATH=/usr/local/bin:/usr/bin:/bin sh -c "cd \"\$0\" && exec \"\$@\"" "$folder" "$@"
' sh "$root" "$clone" "$cache" "$PWD" "$@"
