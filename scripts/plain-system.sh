# shellcheck shell=bash
# A plain Debian system that a package is installed into and used in, as its users would: a
# folder unpacked from a tarball that mmdebstrap made, and commands run in it with this
# machine's /proc, /sys and /dev. Root unpacks and enters it as it is. A normal user does both
# in a user namespace where root is the user and the system's other ids are the user's
# subordinate ids (/etc/subuid, /etc/subgid), so that apt and dpkg there give every file its
# owner, and only the user's own files are ever written outside.

plain_system_ids=()
[ "$(id -u)" -eq 0 ] || plain_system_ids=(unshare --map-root-user --map-auto)

# Whether this user can enter a system: root always; a normal user with subordinate ids.
plain_system_possible()
{
    [ ${#plain_system_ids[@]} -eq 0 ] || "${plain_system_ids[@]}" true 2>/dev/null
}

# Unpacks the tarball into FOLDER (made here), with this machine's name servers.
# Usage: plain_system_unpack TARBALL FOLDER
plain_system_unpack()
{
    mkdir -p "$2" &&
        "${plain_system_ids[@]}" sh -c 'tar -x --exclude="./dev/*" -f "$1" -C "$2" &&
            rm -f "$2/etc/resolv.conf" && cp /etc/resolv.conf "$2/etc/resolv.conf"' sh "$1" "$2"
}

# Runs a command in the system, as its root. The mounts are the command's alone and go with it.
# Usage: plain_system_run FOLDER COMMAND [ARGUMENT...]
plain_system_run()
{
    "${plain_system_ids[@]}" unshare --mount sh -c '
        root=$1
        shift
        for dir in /proc /sys /dev; do
            mount --rbind "$dir" "$root$dir" || exit 1
        done
        exec chroot "$root" "$@"' sh "$@"
}

# Removes the system, whatever ids its files have.
# Usage: plain_system_remove FOLDER
plain_system_remove()
{
    "${plain_system_ids[@]}" rm -rf "$1"
}
