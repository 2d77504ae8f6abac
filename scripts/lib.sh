# shellcheck shell=bash
# What every script of scripts/ shares: errors that end the script, also inside $(...); one
# way to die with a message; and one list of clean-ups, run when the script ends, however it
# ends (SIGKILL aside, which nothing can catch: what must not outlive a run, such as mounts,
# lives in a namespace of the run's own instead, scripts/system.sh).

# Sourced once: a script may source it through several others, and a second time would
# empty the list of clean-ups.
[ -z "${lib_sourced:-}" ] || return 0
lib_sourced=yes

set -euo pipefail
# Without it, bash runs f in x=$(f) with set -e off, and a failing step of f goes unseen.
shopt -s inherit_errexit
# A command that fails and so ends the script says which it was and where; what it printed
# went to the output before.
set -o errtrace
lib_failed() { echo "${0##*/}: ${2##*/} line $3: '$4' exited with $1" >&2; }
trap 'lib_failed $? "${BASH_SOURCE[0]:-$0}" "$LINENO" "$BASH_COMMAND"' ERR

# Usage: die MESSAGE...
die()
{
    echo "${0##*/}: $*" >&2
    exit 1
}

# Whether this script runs as root.
is_root() { [ "$(id -u)" -eq 0 ]; }

lib_cleanups=()
# The script's exit status stays the one it exited with.
lib_run_cleanups()
{
    local i
    for ((i = ${#lib_cleanups[@]} - 1; i >= 0; i--)); do
        eval "${lib_cleanups[i]}" || true
    done
}

# Adds a command (a string, evaluated then) to the clean-ups; the last added runs first.
# Usage: at_exit COMMAND
at_exit()
{
    lib_cleanups+=("$1")
    trap lib_run_cleanups EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}
