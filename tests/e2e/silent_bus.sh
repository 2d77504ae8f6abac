#!/usr/bin/env bash
# A session bus, or the accessibility bus it names, that takes connections and never
# answers must not stop the program: its window shows, rolls, opens the About box and
# ends on SIGTERM, and it says once on stderr what it went without.
# Usage: silent_bus.sh TESSARIN STAND_IN_BUS
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
program=$1 stand_in=$2
need xdotool import compare dbus-daemon

start_xvfb 1280x1024
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work

# Waits until a file has a first line and prints it.
first_line() {
    for _ in $(seq 400); do
        [ -s "$1" ] && head -n 1 "$1" && return 0
        sleep 0.025
    done
    return 1
}

# Starts the program with the environment given, and uses it; $1 names the silent bus.
use_the_program() {
    local silent=$1
    shift
    env "$@" "$program" 2>"$work/stderr" &
    started_pids+=($!)
    local pid=$!
    dice=$(wait_for_window Tessarin) || fail "no window titled Tessarin"

    import -window "$dice" "$work/before.png"
    xdotool mousemove --window "$dice" 37 103 click 1
    local rolled=
    for _ in $(seq 200); do
        import -window "$dice" "$work/after.png"
        [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ] &&
            rolled=1 && break
        sleep 0.025
    done
    [ -n "$rolled" ] || fail "Roll changed nothing in the window"

    xdotool mousemove --window "$dice" 89 63 click 1
    wait_for_window About >/dev/null || fail "no About window after '!'"

    kill -TERM "$pid"
    wait_for_exit "$pid"
    [ "$exit_code" = 0 ] || fail "exit code $exit_code after SIGTERM"
    [ "$(grep -c . "$work/stderr")" = 1 ] && grep -q "the $silent bus at .* does not answer" "$work/stderr" ||
        fail "expected one warning about the $silent bus, got: $(cat "$work/stderr")"
}

echo "# a session bus that never answers"
start "$stand_in" "$work/session-bus" >"$work/session-ready"
[ "$(first_line "$work/session-ready")" = ready ] || fail "the silent session bus did not start"
use_the_program session DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"

echo "# a session bus whose accessibility bus never answers"
start dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus-address" 2>"$work/bus.log"
bus=$(first_line "$work/bus-address") || fail "the private session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$bus start "$stand_in" --a11y "$work/a11y-bus" >"$work/a11y-ready"
[ "$(first_line "$work/a11y-ready")" = ready ] || fail "the stand-in accessibility service did not start"
# As with a screen reader running, Qt asks for the accessibility bus and connects to it.
use_the_program accessibility DBUS_SESSION_BUS_ADDRESS="$bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
echo "all silent-bus checks passed"
