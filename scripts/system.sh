# shellcheck shell=bash
# Debian systems of a release and architecture, made one way and entered one way, by root and
# by a normal user alike. Source lib.sh first.
#
# Made by mmdebstrap, as a tarball in the cache named after a digest of all that makes it: the
# release, the architecture, the variant, the mirror, the options (the packages and hooks among
# them) and this file. One rule for when it is made again: when that digest changes, or once
# it is a week old, so that builds and tests start from what the archive has now. Root's
# mmdebstrap makes it as root; a normal user's in a user namespace with the user's subordinate
# ids (/etc/subuid, /etc/subgid, which useradd gives every user).
#
# Entered by bubblewrap: a folder unpacked from the tarball becomes / of a private mount
# namespace (pivot_root), with this machine's /dev, a /proc of the command's own processes,
# /sys read-only and this machine's name servers. Root enters as itself. A normal user enters
# as root of a user namespace whose other ids are the user's subordinate ids, so that apt and
# dpkg there give every file its owner and only the user's own files are written outside.
# Nothing is mounted outside the namespace, which ends with the command however it ends; and,
# not being a chroot, it lets the command make user namespaces and systems of its own.

# shellcheck source=scripts/debian-archive.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian-archive.sh"
# shellcheck source=scripts/cache.sh
source "$(dirname "${BASH_SOURCE[0]}")/cache.sh"

system_cache=$tessarin_cache/systems
system_ids=()
is_root || system_ids=(unshare --map-root-user --map-auto)

# Whether this user can make and enter systems: root always; a normal user with subordinate ids.
system_possible()
{
    [ ${#system_ids[@]} -eq 0 ] || "${system_ids[@]}" true 2>/dev/null
}

# The archive's entry for a release: this machine's mirror (or DEBIAN_MIRROR), letting the
# Valid-Until date of a frozen copy pass (suite_expired); TYPE is deb or deb-src.
# Usage: system_entry TYPE RELEASE
system_entry()
{
    local mirror=${DEBIAN_MIRROR:-$(deb_mirror)}
    [ -n "$mirror" ] || die "no Debian mirror found in apt's lists: set DEBIAN_MIRROR"
    if suite_expired "$mirror" "$2" 2>/dev/null; then
        echo "$1 [check-valid-until=no] $mirror $2 main"
    else
        echo "$1 $mirror $2 main"
    fi
}

# Makes the system if it is not made yet, or is a week old, and prints its tarball. With
# --deb-src, apt in it also knows the release's source packages. Other options go to
# mmdebstrap (--include=PACKAGE,..., hooks). One run makes it while the others wait.
# Usage: system_make RELEASE ARCH VARIANT [--deb-src] [MMDEBSTRAP_OPTION...]
system_make()
{
    local release=$1 arch=$2 variant=$3
    shift 3
    local entries=() options=()
    entries=("$(system_entry deb "$release")")
    for option; do
        if [ "$option" = --deb-src ]; then
            entries+=("$(system_entry deb-src "$release")")
        else
            options+=("$option")
        fi
    done
    local digest name tarball lock
    digest=$(printf '%s\n' "$release" "$arch" "$variant" "${entries[@]}" "${options[@]}" |
        cat - "${BASH_SOURCE[0]}" | sha256sum | cut -c1-12)
    name=$release-$arch-$variant-$digest
    tarball=$system_cache/$name.tar.gz
    mkdir -p "$system_cache"
    exec {lock}>"$system_cache/$name.lock"
    flock "$lock"
    # Systems a week old go, this one's earlier copy and any other that nothing uses now.
    find "$system_cache" -maxdepth 1 -name '*.tar.gz' -mtime +6 -delete
    if [ ! -f "$tarball" ]; then
        echo "${0##*/}: making a Debian $release $arch system ($variant) with mmdebstrap" >&2
        local log=$system_cache/$name.log
        # dpkg there skips its file system syncs: a system made again weekly needs no
        # protection against power loss.
        mmdebstrap --variant="$variant" --architectures="$arch" --dpkgopt=force-unsafe-io \
            "${options[@]}" "$release" "$tarball.new.tar.gz" "${entries[@]}" >"$log" 2>&1 || {
            tail -n 30 "$log" >&2
            rm -f "$tarball.new.tar.gz"
            die "mmdebstrap could not make the Debian $release $arch system; its log: $log"
        }
        mv "$tarball.new.tar.gz" "$tarball"
    fi
    exec {lock}>&-
    echo "$tarball"
}

# Unpacks a system's tarball into FOLDER, which it makes.
# Usage: system_unpack TARBALL FOLDER
system_unpack()
{
    mkdir -p "$2"
    "${system_ids[@]}" tar -x --exclude='./dev/*' -f "$1" -C "$2"
}

# Prints a folder that holds the system of TARBALL, unpacked there once and kept beside it
# until the tarball is made again: for a system that many commands run in.
# Usage: system_folder TARBALL
system_folder()
{
    local tarball=$1 folder=${1%.tar.gz} lock
    exec {lock}>"$folder.lock"
    flock "$lock"
    if [ ! -f "$folder/.unpacked" ] || [ "$tarball" -nt "$folder/.unpacked" ]; then
        system_remove "$folder"
        system_remove "$folder.new"
        system_unpack "$tarball" "$folder.new"
        touch "$folder.new/.unpacked"
        mv "$folder.new" "$folder"
    fi
    # The folders of systems whose tarballs went (made again with another digest, or a week
    # old) go too, with their logs and locks: nothing makes them again.
    local old
    for old in "$system_cache"/*/.unpacked; do
        old=${old%/.unpacked}
        [ -e "$old.tar.gz" ] || system_remove "$old"
    done
    exec {lock}>&-
    echo "$folder"
}

# Runs a command in the system in FOLDER, as its root, in the current folder where the system
# has it (else in /), with the caller's environment but for a PATH of the system's own.
# --bind DIR makes this machine's folder DIR the same folder inside; --offline leaves the
# command only a loopback network of its own (an X server of a test inside then cannot take a
# display that one outside has, through the abstract sockets a network namespace holds).
# Usage: system_run [--offline] [--bind DIR]... FOLDER COMMAND [ARGUMENT...]
system_run()
{
    local options=()
    while :; do
        case "$1" in
            --offline) options+=(--unshare-net) && shift ;;
            --bind) options+=(--bind "$2" "$2") && shift 2 ;;
            *) break ;;
        esac
    done
    local folder=$1
    shift
    "${system_ids[@]}" bwrap --bind "$folder" / --dev-bind /dev /dev --proc /proc \
        --ro-bind /sys /sys --ro-bind /etc/resolv.conf /etc/resolv.conf "${options[@]}" \
        --unshare-pid --die-with-parent \
        --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# Removes a system's folder, whatever ids its files have.
# Usage: system_remove FOLDER
system_remove()
{
    [ ! -e "$1" ] || "${system_ids[@]}" rm -rf "$1"
}

# Lets this machine run programs of ARCH directly, here and in any system: qemu-user-static
# registered with binfmt_misc's F flag, which opens the emulator when it is registered, by the
# line its package leaves for systemd-binfmt (written here, it needs no systemd). Needs root,
# once per boot: a normal user is told the command. i386 programs run here as they are.
# Usage: system_binfmt ARCH
system_binfmt()
{
    local qemu
    case "$1" in
        arm64) qemu="qemu-aarch64" ;;
        armhf) qemu="qemu-arm" ;;
        ppc64el) qemu="qemu-ppc64le" ;;
        riscv64) qemu="qemu-riscv64" ;;
        s390x) qemu="qemu-s390x" ;;
        *) return 0 ;;
    esac
    [ ! -e "/proc/sys/fs/binfmt_misc/$qemu" ] || return 0
    is_root || die "this machine does not run $1 programs yet; turning that on needs root," \
        "once per boot: sudo scripts/arm-system.sh --binfmt $1"
    [ -e /proc/sys/fs/binfmt_misc/status ] ||
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    grep "^:$qemu:" "/usr/lib/binfmt.d/$qemu.conf" >/proc/sys/fs/binfmt_misc/register
}
