# shellcheck shell=bash
# What the scripts that run the suite in a minimal Debian system of another release (a
# chroot) share: making the system, binding the machine's /proc, /sys and /dev into it, a fresh
# clone of the current commit inside it, and running commands there. Needs root; source
# debian-archive.sh first.

# A command in the chroot starts from an empty environment, as on a fresh machine.
# shellcheck disable=SC2034 # for the scripts that source this file
chroot_environment=(/usr/bin/env -i HOME=/root LANG=C.UTF-8
                    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)

# Makes a minimal system of RELEASE at ROOT with debootstrap on first use (later runs keep
# it), and gives it this machine's name servers. DEBIAN_MIRROR chooses the mirror debootstrap
# downloads from (by default the one this machine's apt uses). One run at a time has the
# system, until its script ends: another one, ending, would take this one's mounts away.
# Usage: chroot_make RELEASE ROOT
chroot_make()
{
    local release=$1 root=$2 mirror lock
    mkdir -p "$(dirname "$root")"
    exec {lock}>"$root.lock"
    if ! flock -n "$lock"; then
        echo "${0##*/}: waiting for the other run in $root to end" >&2
        flock "$lock"
    fi
    if [ ! -x "$root/usr/bin/apt-get" ]; then
        command -v debootstrap >/dev/null || { echo "${0##*/}: install debootstrap" >&2; exit 1; }
        mirror=${DEBIAN_MIRROR:-$(deb_mirror)}
        debootstrap --variant=minbase "$release" "$root" "${mirror:?no Debian mirror}" \
            "$(debootstrap_script "$release")"
    fi
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}

chroot_root=
chroot_mounted=()
chroot_unmount()
{
    local i
    # scripts/arm-system.sh mounts binfmt_misc inside the chroot's /proc when it needs it.
    umount "$chroot_root/proc/sys/fs/binfmt_misc" 2>/dev/null || true
    # A program the run started in the background may still be ending: then the mount goes
    # once it has.
    for ((i = ${#chroot_mounted[@]} - 1; i >= 0; i--)); do
        umount "${chroot_mounted[i]}" 2>/dev/null || umount -l "${chroot_mounted[i]}" || true
    done
}

# Binds the machine's /proc, /sys and /dev into ROOT until the script ends, and makes ROOT a
# mount point of its own, as a system's / is: a mount namespace made inside it
# (scripts/windows-chroot.sh) can then keep its mounts to itself.
# Usage: chroot_mount ROOT
chroot_mount()
{
    local dir
    chroot_root=$1
    trap chroot_unmount EXIT
    mount --bind "$chroot_root" "$chroot_root"
    chroot_mounted+=("$chroot_root")
    for dir in proc sys dev dev/pts; do
        mount --bind "/$dir" "$chroot_root/$dir"
        chroot_mounted+=("$chroot_root/$dir")
    done
}

# A fresh clone of this repository's current commit at /root/NAME in the mounted chroot:
# uncommitted changes are not part of the run.
# Usage: chroot_clone NAME
chroot_clone()
{
    local clone=$chroot_root/root/$1
    rm -rf "$clone"
    git clone --quiet --no-local "$PWD" "$clone"
}

# Runs a command in the mounted chroot, with the network.
# Usage: chroot_online COMMAND...
chroot_online()
{
    chroot "$chroot_root" "$@"
}

# Runs a command in the mounted chroot in a network namespace of its own, with only loopback:
# X servers also listen on abstract sockets, which a chroot shares with the host, so a test's
# Xvfb in the chroot may take a display number that one on the host already has, and its
# clients would then reach the host's server.
# Usage: chroot_offline COMMAND...
chroot_offline()
{
    unshare --net sh -c 'ip link set lo up && exec "$@"' sh chroot "$chroot_root" "$@"
}
