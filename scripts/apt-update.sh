# shellcheck shell=bash
# apt-get update for the scripts that install the project's build and test tools, here or in
# a system they made.
#
# The Debian archive some build and test machines reach is a frozen copy: the Release files
# of its testing and unstable suites are past their Valid-Until date, and apt refuses them
# ("is expired"). Where that, and nothing else, fails the update, it says so and updates once
# more without the date check; any other failure still fails. A current mirror never takes
# that path, and nothing a user installs carries the relaxed check.
# Usage: apt_update [COMMAND_PREFIX...]   (such as: apt_update chroot "$root")
apt_update()
{
    local output
    if output=$("$@" apt-get update -qq 2>&1); then
        [ -z "$output" ] || printf '%s\n' "$output" >&2
        return 0
    fi
    printf '%s\n' "$output" >&2
    if grep -q '^E: ' <<<"$output" && ! grep '^E: ' <<<"$output" | grep -qv ' is expired '; then
        echo "${0##*/}: the archive's Release files are past their Valid-Until date, as in a" \
            "frozen copy of Debian: updating once more without that check" >&2
        "$@" apt-get update -qq -o Acquire::Check-Valid-Until=false
    else
        return 1
    fi
}
