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

# Runs an apt-get command, waiting for another package manager: on a fresh desktop the
# automatic updates can hold dpkg's and apt's locks for a while, downloading and installing,
# and apt-get then fails at once, changing nothing, with "Could not get lock FILE. It is held
# by process PID (NAME)". (apt's DPkg::Lock::Timeout waits for dpkg's locks alone, and
# silently with -qq.) It says once what it waits for, tries again every few seconds, and
# fails when a lock is still held after TESSARIN_APT_WAIT seconds (half an hour unless set),
# taking that to be stuck. What the command wrote on stderr is kept in $apt_errors.
# Usage: apt_get [COMMAND_PREFIX...] apt-get ARGUMENT...
#        (such as: apt_get sudo apt-get install -y hello)
apt_get()
{
    local deadline=$((SECONDS + ${TESSARIN_APT_WAIT:-1800})) status held told='' out
    exec {out}>&1
    while :; do
        status=0
        # Its output goes on to the caller's; what it says on stderr is kept.
        apt_errors=$("$@" 2>&1 >&"$out") || status=$?
        held=$(grep -m 1 '^E: Could not get lock ' <<<"$apt_errors") || held=
        if [ "$status" -eq 0 ] || [ -z "$held" ]; then
            [ -z "$apt_errors" ] || printf '%s\n' "$apt_errors" >&2
            exec {out}>&-
            return "$status"
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "${0##*/}: another package manager has not finished after" \
                "${TESSARIN_APT_WAIT:-1800} s: ${held#E: } Run this again when it has, or wait" \
                "longer with TESSARIN_APT_WAIT=SECONDS" >&2
            exec {out}>&-
            return 1
        fi
        [ -n "$told" ] || echo "${0##*/}: waiting for another package manager (automatic" \
            "updates, say): ${held#E: }" >&2
        told=yes
        sleep 3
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
