# shellcheck shell=bash
# What the scripts that make Debian systems, or install the project's build and test tools
# into one, share about Debian's archive.

# The Debian archive this machine's apt uses; empty when it uses none, and the tools that
# make systems then take their own default.
deb_mirror()
{
    # shellcheck disable=SC2016 # apt's own format, not the shell's
    apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 'Label: Debian' |
        sort -u | head -n 1
}

# How long apt_get waits for another package manager, in seconds: TESSARIN_APT_WAIT, or half
# an hour. On a fresh desktop the automatic updates can hold dpkg's and apt's locks for that
# long, downloading and installing; a lock held longer than that is taken to be stuck.
apt_wait_seconds() { echo "${TESSARIN_APT_WAIT:-1800}"; }

# Prints the process that holds a lock on FILE, the way apt and dpkg lock (fcntl, which
# flock(1) neither sees nor takes), as "process PID (NAME)"; fails when none holds it.
# /proc/locks names a lock's file by its device and inode, and leaves out the locks of
# processes this one cannot see.
# Usage: lock_holder FILE
lock_holder()
{
    local device inode key pid name='?'
    [ -e "$1" ] && [ -r /proc/locks ] || return 1
    read -r device inode < <(stat -L -c '%d %i' "$1")
    # The kernel's major and minor numbers, from stat's encoding of the device.
    key=$(printf '%02x:%02x:%s' $(((device >> 8) & 0xfff)) \
        $(((device & 0xff) | ((device >> 12) & 0xfff00))) "$inode")
    # Held locks only: a line with "->" is a process waiting for one.
    pid=$(awk -v key="$key" '($2 == "POSIX" || $2 == "OFDLCK") && $6 == key { print $5; exit }' \
        /proc/locks)
    [ -n "$pid" ] || return 1
    if [ "$pid" -gt 0 ]; then
        [ ! -r "/proc/$pid/comm" ] || name=$(<"/proc/$pid/comm")
        echo "process $pid ($name)"
    else
        echo "a process it does not name" # an open file description's lock has no one process
    fi
}

# The lock files an apt-get command takes, as apt's configuration places them: an update
# apt's lists lock; any other command dpkg's locks (the frontend's, which apt and dpkg take
# first, and dpkg's own) and the lock of apt's downloaded packages.
# Usage: apt_lock_files APT_GET_ARGUMENT...
apt_lock_files()
{
    local lists archives status
    eval "$(apt-config shell lists Dir::State::Lists/d archives Dir::Cache::Archives/d \
        status Dir::State::status/f)"
    if [[ " $* " == *" update "* ]]; then
        echo "${lists}lock"
    else
        echo "$(dirname "$status")/lock-frontend"
        echo "$(dirname "$status")/lock"
        echo "${archives}lock"
    fi
}

# Waits until no process holds one of the locks an apt-get command takes, saying once what
# it waits for (and again if another process takes the lock over); fails, saying so, when
# one is still held at the DEADLINE (a value of $SECONDS).
# Usage: apt_locks_wait DEADLINE APT_GET_ARGUMENT...
apt_locks_wait()
{
    local deadline=$1 lock holder
    shift
    while read -r lock; do
        while holder=$(lock_holder "$lock"); do
            if [ "$SECONDS" -ge "$deadline" ]; then
                echo "${0##*/}: $lock is still held by $holder: another package manager has" \
                    "not finished after $(apt_wait_words). Run this again when it has, or wait" \
                    "longer with TESSARIN_APT_WAIT=SECONDS" >&2
                return 1
            fi
            if [ "$apt_told" != "$lock $holder" ]; then
                echo "${0##*/}: waiting for $lock, held by $holder: another package manager" \
                    "(automatic updates, say) is at work. Waiting up to $(apt_wait_words)" >&2
                apt_told="$lock $holder"
            fi
            # Nothing in a base system waits for an fcntl lock without taking it.
            sleep 1
        done
    done < <(apt_lock_files "$@")
}
apt_told=

apt_wait_words()
{
    local seconds
    seconds=$(apt_wait_seconds)
    if [ "$seconds" -ge 120 ]; then
        echo "$((seconds / 60)) minutes"
    else
        echo "$seconds seconds"
    fi
}

# Runs an apt-get command once the locks it takes are free, waiting for another package
# manager up to apt_wait_seconds. apt's own DPkg::Lock::Timeout waits for dpkg's locks, but
# silently with -qq and, in apt 2.6 (Debian 12), for neither the lists lock of an update nor
# that of the downloaded packages: apt-get fails at once on those. So the locks are waited for
# here, the time left is apt's DPkg::Lock::Timeout for a process that takes dpkg's locks in
# between, and a command that lost one of the others that way is run again. What the command
# wrote on stderr is kept in $apt_errors. The locks are those of this machine's apt, which
# COMMAND_PREFIX only runs as root.
# Usage: apt_get [COMMAND_PREFIX...] apt-get ARGUMENT...
#        (such as: apt_get sudo apt-get install -y hello)
apt_get()
{
    local deadline status errors lost
    deadline=$((SECONDS + $(apt_wait_seconds)))
    apt_errors=
    while :; do
        apt_locks_wait "$deadline" "$@" || return 1
        errors=$(mktemp)
        status=0
        "$@" -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) \
            2>"$errors" || status=$?
        apt_errors=$(<"$errors")
        rm -f "$errors"
        if [ "$status" -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] &&
            lost=$(grep -m 1 '^E: Could not get lock ' <<<"$apt_errors"); then
            # Taken between the wait and the command, or by a process that /proc/locks does
            # not show here: apt changed nothing.
            if [ "$apt_told" != "$lost" ]; then
                echo "${0##*/}: waiting for another package manager: ${lost#E: }" >&2
                apt_told=$lost
            fi
            sleep 1
            continue
        fi
        [ -z "$apt_errors" ] || printf '%s\n' "$apt_errors" >&2
        return "$status"
    done
}

# apt-get update through COMMAND_PREFIX (sudo, say), waiting for another package manager
# (apt_get).
#
# The Debian archive some build and test machines reach is a frozen copy: the Release files
# of its testing and unstable suites are past their Valid-Until date, and apt refuses them
# ("is expired"). Where that, and nothing else, fails the update, it says so and updates once
# more without the date check; any other failure still fails. A current mirror never takes
# that path, and nothing a user installs carries the relaxed check.
# Usage: apt_update [COMMAND_PREFIX...]
apt_update()
{
    apt_get "$@" apt-get update -qq && return 0
    if grep -q '^E: ' <<<"$apt_errors" && ! grep '^E: ' <<<"$apt_errors" | grep -qv ' is expired '; then
        echo "${0##*/}: the archive's Release files are past their Valid-Until date, as in a" \
            "frozen copy of Debian: updating once more without that check" >&2
        apt_get "$@" apt-get update -qq -o Acquire::Check-Valid-Until=false
    else
        return 1
    fi
}

# Whether the archive's Release file of a suite is past its Valid-Until date, the frozen copy
# that apt_update describes; says so when it is. A system made for a build or a test of such a
# suite then lets that date pass for the Debian archive alone.
# Usage: suite_expired MIRROR SUITE
suite_expired()
{
    local release until
    release=$(mktemp)
    if ! /usr/lib/apt/apt-helper download-file "${1%/}/dists/$2/InRelease" "$release" \
        >/dev/null 2>&1; then
        rm -f "$release"
        return 1
    fi
    until=$(sed -n 's/^Valid-Until: //p' "$release" | head -n 1)
    rm -f "$release"
    [ -n "$until" ] && [ "$(date -u -d "$until" +%s)" -lt "$(date -u +%s)" ] || return 1
    echo "${0##*/}: the archive's $2 suite was valid until $until, as in a frozen copy of" \
        "Debian: the $2 systems made here let that date pass" >&2
}

# The architectures of a release that Debian builds Qt 6 for and Tessarin is built for:
# riscv64 from Debian 13 on; i386 as a system of its own until Debian 12. (armel, last in
# Debian 13, and loong64, from Debian 14, are not built.)
deb_archs()
{
    case "$1" in
        bookworm) echo amd64 arm64 armhf i386 ppc64el s390x ;;
        trixie | forky) echo amd64 arm64 armhf ppc64el riscv64 s390x ;;
    esac
}
deb_release_has() { [[ " $(deb_archs "$1") " == *" $2 "* ]]; }
