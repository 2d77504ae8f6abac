#!/usr/bin/env bash
# Runs one command of the Windows build (Qt for Windows, the program and its packages) with
# Debian 13's MinGW-w64 compiler and Qt tools.
#
# On Debian 13 it simply runs the command. Elsewhere it runs it in a minimal Debian 13 system
# kept in the cache and made on first use. Debian 12's MinGW-w64 (10) lacks the UI Automation
# interfaces that Qt 6.8's Windows platform plugin implements for screen readers
# (IExpandCollapseProvider and the others), so Qt for Windows cannot be built with it; and on
# testing and unstable the host's Qt tools are of a newer Qt than the one Qt for Windows is
# built from, and the code a newer moc writes is refused by an older Qt's headers. The
# Windows program is then the same whichever Debian builds it. The clone, the cache and /tmp are the same folders at the same paths inside, and the
# command runs as the calling user, in the current folder, with the caller's environment:
# what it builds is used outside as it is (the tests run under this machine's Wine). On a
# machine without Wine (Debian's testing release can lack it for a while), the system also
# gets what the Windows tests use, Wine among them, and scripts/test-windows.sh runs in it.
#
# Usage: windows-chroot.sh COMMAND [ARGUMENT...]
# Environment: TESSARIN_CACHE  where the system is kept (default /var/cache/tessarin)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
clone=$(cd "$here/.." && pwd)
cache=${TESSARIN_CACHE:-/var/cache/tessarin}
release=trixie

. /etc/os-release
[ "${VERSION_CODENAME:-}" = "$release" ] && exec "$@"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
root=$cache/$release-windows-build

# What the Windows build runs: the cross compiler, Qt's host tools and Linguist's, the Qt
# source's unpacker, the installers' tools (wixl dated by faketime for the MSI), and the font
# and catalogues the program carries.
packages=(
    cmake ninja-build dpkg-dev perl g++-mingw-w64-x86-64-posix
    qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n gettext
    nsis wixl msitools faketime osslsigncode fonts-crosextra-carlito ca-certificates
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

# The file apt reads those entries from: its name tells apt their format.
release_sources_file()
{
    local lists=$root/etc/apt/sources.list.d
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        echo "$lists/debian.sources"
    else
        echo "$lists/debian.list"
    fi
}

# Without Wine here, the system gets all that Debian 13 needs to build the Windows program
# and to test it (scripts/setup.sh windows, run in it).
tests_inside=false
command -v wine >/dev/null || tests_inside=true

# Runs a command as root in the system, with the machine's name server.
in_system()
{
    "${sudo[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
    "${sudo[@]}" unshare --mount sh -c 'mount --bind /proc "$0/proc" && mount --bind /dev "$0/dev" &&
        exec chroot "$@"' "$root" "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# The steps that make the system or bring it up to the package list above. Each must
# succeed: set -e does not stop a function whose caller tests its result.
make_system_steps()
{
    if [ ! -x "$root/usr/bin/apt-get" ]; then
        command -v debootstrap >/dev/null || "${sudo[@]}" apt-get install -y -qq debootstrap ||
            return
        "${sudo[@]}" rm -rf "$root" || return
        local mirror
        mirror=$(release_sources | sed -n 's/^URIs: //p; s/^deb \([^ ]*\) .*/\1/p' | head -n 1)
        "${sudo[@]}" debootstrap --variant=minbase "$release" "$root" $mirror || return
    fi
    "${sudo[@]}" rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/debian.* &&
        release_sources | "${sudo[@]}" tee "$(release_sources_file)" >/dev/null &&
        in_system apt-get update -qq &&
        in_system apt-get install -y -qq --no-install-recommends "${packages[@]}" || return
    if $tests_inside; then
        local scripts=$root/tmp/tessarin-setup
        "${sudo[@]}" mkdir -p "$scripts" &&
            "${sudo[@]}" cp "$here/setup.sh" "$here/debian-archive.sh" "$scripts/" &&
            in_system bash /tmp/tessarin-setup/setup.sh windows &&
            "${sudo[@]}" rm -rf "$scripts" || return
    fi
    in_system apt-get clean
}

# Makes the system, or brings it up to the package list above, logging to a file and showing
# its end when a step fails.
make_system()
{
    local stamp=$root/etc/tessarin-packages want
    want=$(printf '%s\n' "${packages[@]}" | sha256sum)
    # With the tests inside, what setup.sh installs for them as well.
    ! $tests_inside || want+=" $(sha256sum <"$here/setup.sh")"
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && return 0
    local log=$cache/$release-windows-build.log
    echo "windows-chroot.sh: making a Debian 13 system for the Windows build in $root" \
        "(once per machine, a few minutes)" >&2
    make_system_steps >"$log" 2>&1 || {
        tail -n 30 "$log" >&2
        echo "windows-chroot.sh: making the system failed; see $log" >&2
        exit 1
    }
    echo "$want" | "${sudo[@]}" tee "$stamp" >/dev/null
}

# The cache belongs to the caller, who builds in it.
"${sudo[@]}" mkdir -p "$cache"
"${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
make_system
# The clone, the cache and /tmp at their own paths; the command runs as the caller. /dev with
# what is mounted in it (pts, shm), for Wine and the X server of the tests.
exec "${sudo[@]}" ${sudo:+--preserve-env} unshare --mount sh -c '
    root=$1 clone=$2 cache=$3 user=$4 folder=$5
    shift 5
    for dir in /proc /sys /dev /tmp "$cache" "$clone"; do
        mkdir -p "$root$dir" && mount --rbind "$dir" "$root$dir" || exit 1
    done
    exec chroot --userspec="$user" "$root" /usr/bin/env \
        PATH=/usr/local/bin:/usr/bin:/bin sh -c "cd \"\$0\" && exec \"\$@\"" "$folder" "$@"
' sh "$root" "$clone" "$cache" "$(id -u):$(id -g)" "$PWD" "$@"
