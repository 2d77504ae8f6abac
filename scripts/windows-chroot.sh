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
# The system is made and entered as scripts/system.sh makes and enters every system, by root
# and by a normal user alike. The clone, the cache and /tmp are the same folders at the same
# paths inside, and the command runs in the current folder, as the system's root (a normal
# user's own id outside, so that what it writes is the user's), with the caller's
# environment: what it builds is used outside as it is (the tests run under this machine's
# Wine). On a machine without Wine (Debian's testing release can lack it for a while), the
# system also gets what the Windows tests use, Wine among them, and scripts/test-windows.sh
# runs in it.
#
# Usage: windows-chroot.sh COMMAND [ARGUMENT...]
# Environment: TESSARIN_CACHE  where the system is kept (default ~/.cache/tessarin, or
#                              XDG_CACHE_HOME's; /var/cache/tessarin for root)
here=$(cd "$(dirname "$0")" && pwd)
clone=$(cd "$here/.." && pwd)
release=trixie

. /etc/os-release
[ "${VERSION_CODENAME:-}" = "$release" ] && exec "$@"

source "$here/lib.sh"
source "$here/system.sh"

# What the Windows build runs (the list says what each is for).
mapfile -t packages < <(grep -v '^#' "$here/windows-build-packages")

# Without Wine here, the system gets all that Debian 13 needs to build the Windows program
# and to test it: scripts/setup.sh windows, run in it while mmdebstrap makes it, where every
# id the packages use exists. The system is made again when what setup.sh installs changes.
hooks=()
if ! command -v wine >/dev/null; then
    # shellcheck disable=SC2016 # mmdebstrap's hooks name the system "$1"
    hooks=(--customize-hook='mkdir -p "$1/tmp/setup" && cp -r "$TESSARIN_SCRIPTS" "$1/tmp/setup/"'
           --customize-hook='chroot "$1" bash /tmp/setup/scripts/setup.sh windows'
           --customize-hook='rm -rf "$1/tmp/setup"'
           --customize-hook=": $(sha256sum <"$here/setup.sh")")
    export TESSARIN_SCRIPTS=$here
fi

command -v mmdebstrap >/dev/null || die "no mmdebstrap: run scripts/setup.sh windows"
# It keeps apt's lists, from which Qt's source is fetched.
tarball=$(system_make "$release" amd64 minbase --deb-src --skip=cleanup/apt/lists \
    --include="$(IFS=,; echo "${packages[*]}")" "${hooks[@]}")
# Where earlier versions of this script kept the system.
system_remove "$tessarin_cache/$release-windows-build"
root=$(system_folder "$tarball")
export TESSARIN_CACHE=$tessarin_cache
system_run --bind /tmp --bind "$tessarin_cache" --bind "$clone" "$root" "$@"
