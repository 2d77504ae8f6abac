#!/usr/bin/env bash
# Checks that the set-up scripts' apt-get waits for another package manager: with one of the
# locks apt and dpkg take held by another process, apt_update and apt_get say once which lock
# and which process, run apt-get once the lock is free and succeed; with a lock that stays
# held past TESSARIN_APT_WAIT, they fail, saying which. apt runs with a configuration of its
# own (APT_CONFIG) whose lists, downloaded packages and dpkg database are in a folder of the
# test's, so that neither this machine's locks nor another apt's use of them play a part.
# Usage: check_apt_wait.sh DEBIAN_ARCHIVE_SCRIPT
set -euo pipefail
# shellcheck source=scripts/xsession.sh
source "$(dirname "$0")/../../scripts/xsession.sh"
# shellcheck source=scripts/debian-archive.sh
source "$1"
need python3 apt-get apt-config

root=$work/apt
mkdir -p "$root/lists/partial" "$root/cache/archives/partial" "$root/dpkg/updates" \
    "$root/dpkg/info" "$root/etc/apt.conf.d" "$root/etc/preferences.d" "$root/log"
: >"$root/dpkg/status"
: >"$root/etc/sources.list"
cat >"$work/apt.conf" <<EOF
Dir::State "$root";
Dir::State::Lists "$root/lists";
Dir::State::status "$root/dpkg/status";
Dir::Cache "$root/cache";
Dir::Etc::sourcelist "$root/etc/sources.list";
Dir::Etc::sourceparts "-";
Dir::Etc::parts "$root/etc/apt.conf.d";
Dir::Etc::preferencesparts "$root/etc/preferences.d";
Dir::Log "$root/log";
EOF
export APT_CONFIG=$work/apt.conf

# Holds a lock as apt and dpkg do (fcntl), says so, and lets go when its input closes.
locker='
import fcntl, os, sys
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
sys.stdin.read()
'
mkfifo "$work/held" "$work/said"

# name | command | lock held, in apt's folder | TESSARIN_APT_WAIT | result | what it says
# first (@ the lock), followed by the holder
install='apt_get apt-get install -y -qq'
waits='waiting for another package manager (automatic updates, say): Could not get lock @. It is held by'
fails='has not finished after 0 s: Could not get lock @. It is held by'
cases=(
    "an update waits for the lists lock|apt_update|lists/lock|1800|0|$waits"
    "an install waits for dpkg's frontend lock|$install|dpkg/lock-frontend|1800|0|$waits"
    "an install waits for dpkg's own lock|$install|dpkg/lock|1800|0|$waits"
    "an install waits for the downloaded packages' lock|$install|cache/archives/lock|1800|0|$waits"
    "a lock held past the time given fails|$install|dpkg/lock-frontend|0|1|$fails"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name command lock wait expected says <<<"$case"
    lock=$root/$lock
    exec {hold}> >(exec python3 -c "$locker" "$lock" >"$work/held")
    holder=$!
    read -r state <"$work/held" || state=
    [ "$state" = held ] || fail "$name: the lock of $lock was not taken"

    # shellcheck disable=SC2086 # the command's words
    (TESSARIN_APT_WAIT=$wait $command) 2>"$work/said" {hold}>&- &
    waiter=$!
    exec {said}<"$work/said"
    # What it says first, once it has looked at the lock (nothing if it runs straight on).
    read -r -u "$said" first || first=
    exec {hold}>&-
    wait "$holder"
    rest=$(cat <&"$said")
    exec {said}<&-
    status=0
    wait "$waiter" || status=$?

    [ "$status" = "$expected" ] ||
        fail "$name: exit code $status, not $expected; it said: $first $rest"
    says="${says//@/$lock} process $holder ("
    [[ "$first" == *"$says"* ]] || fail "$name: it said first '$first', not '$says...'"
    ! grep -q "waiting for" <<<"$rest" ||
        fail "$name: it said more than once what it waits for: $rest"
    echo "ok: $name"
done
echo "PASS"
