# shellcheck shell=bash
# Runs a suite in a fresh minimal system of another Debian release (scripts/system.sh), as on a
# fresh machine of that release: a fresh clone of this repository's current commit inside it
# (uncommitted changes are not part of the run), a set-up with the network, then the suite in
# a network namespace of its own with only loopback. What the suite keeps in its cache (Qt for
# Windows, the systems it makes in turn) is kept for the next run, in this machine's cache.
# Source lib.sh and system.sh first.
# Usage: debian_suite RELEASE FOLDER SET_UP_COMMAND SUITE_COMMAND
#        the commands are shell commands, run in the clone
# shellcheck disable=SC2154 # tessarin_cache is cache.sh's, which system.sh sources
debian_suite()
{
    local release=$1 folder=$2 set_up=$3 suite=$4 lock tarball
    local cache=$tessarin_cache/suites/$release
    system_possible || die "no user namespace with this user's ids in /etc/subuid and /etc/subgid"
    mkdir -p "$(dirname "$folder")" "$cache"
    exec {lock}>"$folder.lock"
    flock -n "$lock" || {
        echo "${0##*/}: waiting for the other run in $folder to end" >&2
        flock "$lock"
    }
    tarball=$(system_make "$release" amd64 minbase --include=git,ca-certificates)
    system_remove "$folder"
    at_exit "system_remove '$folder'"
    system_unpack "$tarball" "$folder"
    git clone --quiet --no-local "$PWD" "$folder/root/tessarin"
    echo "== Debian $release ($(cat "$folder/etc/debian_version")), commit" \
        "$(git -C "$folder/root/tessarin" rev-parse --short HEAD)"
    # Each command starts from an empty environment, as on a fresh machine.
    local environment=(/usr/bin/env -i HOME=/root LANG=C.UTF-8 TESSARIN_CACHE="$cache"
                       PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI=true)
    local start=$SECONDS
    system_run --bind "$cache" "$folder" "${environment[@]}" \
        bash -c "cd /root/tessarin && $set_up"
    echo "== set-up took $((SECONDS - start)) s"
    start=$SECONDS
    system_run --offline --bind "$cache" "$folder" "${environment[@]}" \
        bash -c "cd /root/tessarin && $suite"
    echo "== the suite took $((SECONDS - start)) s"
}
