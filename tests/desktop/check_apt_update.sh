#!/usr/bin/env bash
# Checks when the set-up scripts' apt_update lets a Release file's Valid-Until date pass:
# only when every error of the update is a Release file past that date, as with a frozen copy
# of Debian's archive; any other error still fails the update, and so does a second update that
# fails too.
# Usage: check_apt_update.sh DEBIAN_ARCHIVE_SCRIPT
set -euo pipefail
# shellcheck source=scripts/xsession.sh
source "$(dirname "$0")/../../scripts/xsession.sh"
# shellcheck source=scripts/debian-archive.sh
source "$1"
# apt_update waits for the lists lock of the apt its configuration names: this one's, not the
# machine's, which another apt may hold.
mkdir "$work/lists"
echo "Dir::State::Lists \"$work/lists\";" >"$work/apt.conf"
export APT_CONFIG=$work/apt.conf

expired='E: Release file for http://archive.invalid/dists/forky/InRelease is expired (invalid since 56d 21h). Updates for this repository will not be applied.'
unreachable='E: Failed to fetch http://archive.invalid/dists/forky/InRelease  Could not resolve host'

# Stands in for apt-get: each update without the date check answers FIRST_OUTPUT (on stderr,
# as apt does) with exit code FIRST_STATUS, one with it SECOND_STATUS; every call is written
# to $work/calls.
fake_apt()
{
    shift # apt-get
    echo "$*" >>"$work/calls"
    if [[ " $* " == *" Acquire::Check-Valid-Until=false "* ]]; then
        return "$second_status"
    fi
    [ -z "$first_output" ] || echo "$first_output" >&2
    return "$first_status"
}

# name | first output | first exit code | second exit code | apt_update's result | calls
cases=(
    "up to date||0|0|0|1"
    "only expired|$expired|100|0|0|2"
    "expired, and the second update fails|$expired|100|100|100|2"
    "expired and unreachable|$expired
$unreachable|100|0|1|1"
    "unreachable|$unreachable|100|0|1|1"
    "failed without an error line||100|0|1|1"
)
for case in "${cases[@]}"; do
    IFS='|' read -r -d '' name first_output first_status second_status expected calls <<<"$case" || true
    calls=${calls%$'\n'}
    rm -f "$work/calls"
    status=0
    apt_update fake_apt 2>/dev/null || status=$?
    made=$(wc -l <"$work/calls")
    [ "$status,$made" = "$expected,$calls" ] ||
        fail "$name: apt_update returned $status after $made updates, not $expected after $calls"
    echo "ok: $name"
done
echo "PASS"
