# shellcheck shell=bash
# What the Windows installation tests share, sourced after scripts/xsession.sh once the Wine
# prefix is started: what the prefix holds, what the registry says, running an installer, and
# starting the installed program at a known time.
# shellcheck disable=SC2154 # work and started_pid are xsession.sh's

# Wine's messages go to a log of their own, which a failure shows.
unix_path()
{
    winepath -u "$1" 2>>"$work/winepath.log" ||
        fail "winepath could not convert $1 (status $?): $(tail -n 5 "$work/winepath.log")"
}

# What the prefix holds, without the files Wine itself rewrites as it runs.
prefix_listing()
{
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print |
        sort)
}

# Prints the registry's lines that name the program or its maker (NAME...), without the times
# Wine writes on its keys. A prefix has some before anything is installed: the user's own
# folders, when the user's name holds the program's (a user tessarin, say), which an
# uninstaller rightly leaves; what an uninstaller leaves is told from them.
# Usage: registry_naming NAME...
registry_naming()
{
    local patterns=() name
    for name; do patterns+=(-e "$name"); done
    { grep -h -i "${patterns[@]}" "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" || true; } |
        sed 's/^\(\[.*\]\) [0-9]*$/\1/' | sort
}

# Prints a value of a registry key, or nothing. What reg printed, with its exit code, stays in
# $work/reg.log for a failure to show. (Into a file, not a pipe: Wine's own programs that the
# query may start inherit its output and outlive it.)
registry_value()
{
    local status=0
    wine reg query "$1" /v "$2" >"$work/reg.out" 2>&1 || status=$?
    { echo "reg query exited with $status and printed:" && cat "$work/reg.out"; } >"$work/reg.log"
    tr -d '\r' <"$work/reg.out" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# The checks' Wine programs all run on one Wine server that stays up (wineserver -p). A server
# whose last program ended three seconds ago shuts down, and kills a program that starts in
# the seconds that takes: on a busy machine, the time between two commands of the checks.
# Runs an installer or uninstaller on a server of its own instead, and waits until every
# program it started has ended (an uninstaller goes on in a copy of itself); then starts the
# checks' server again. Returns the installer's exit code, as Wine gives it (modulo 256),
# which also stays in $setup_status.
run_setup()
{
    end_wine_server
    setup_status=0
    wine "$@" || setup_status=$?
    wineserver -w
    wineserver -p
    return "$setup_status"
}

# Starts a program with the clock at 12:00:00.000 UTC, so the dice are known: the first two
# draws are 3 and 3, the third 5. Only the wall clock stands still. Its process is
# $program_pid.
faketime_library=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
launch()
{
    start env LD_PRELOAD="$faketime_library" FAKETIME="2026-12-15 12:00:00" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC "$@"
    # shellcheck disable=SC2034 # for the caller
    program_pid=$started_pid
}
