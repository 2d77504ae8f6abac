#!/usr/bin/env bash
# A session bus, or the accessibility bus it names, that takes connections and never
# answers must not stop the program: its window shows, rolls, opens the About box and its
# link, and ends on SIGTERM, and it says once on stderr what it went without. It goes
# without only the silent bus, and what it starts for the link gets the environment the
# program was started with.
# Usage: silent_bus.sh TESSARIN STAND_IN_BUS
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
program=$1 stand_in=$2
need xdotool import compare dbus-daemon

start_xvfb 1280x1024
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS SNAP
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work

# The browser stand-in, found first on PATH: records the environment it is started with.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
env >"$work/browser.part" && mv "$work/browser.part" "$work/browser"
EOF
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# Waits until a file has a first line and prints it.
first_line() {
    for _ in $(seq 400); do
        [ -s "$1" ] && head -n 1 "$1" && return 0
        sleep 0.025
    done
    return 1
}

# The value of variable $1 in the environment the browser stand-in recorded, or "(unset)".
browser_saw() {
    { grep -m1 "^$1=" "$work/browser" || echo "$1=(unset)"; } | cut -d= -f2-
}

# Starts the program with the environment given, and uses it; $1 names the silent bus (none:
# no warning expected), $2 the stand-in that the link in the About box must reach (browser
# or portal).
use_the_program() {
    local silent=$1 opener=$2
    shift 2
    rm -f "$work/browser" "$work/portal"
    env "$@" "$program" 2>"$work/stderr" &
    started_pids+=($!)
    local pid=$!
    dice=$(wait_for_window Tessarin) || fail "no window titled Tessarin"

    import -window "$dice" "$work/before.png"
    xdotool mousemove --window "$dice" 37 103 click 1
    local rolled=
    for _ in $(seq 200); do
        import -window "$dice" "$work/after.png"
        ! same_picture "$work/before.png" "$work/after.png" &&
            rolled=1 && break
        sleep 0.025
    done
    [ -n "$rolled" ] || fail "Roll changed nothing in the window"

    xdotool mousemove --window "$dice" 89 63 click 1
    local about
    about=$(wait_for_window About) || fail "no About window after '!'"
    xdotool mousemove --window "$about" 226 142 click 1
    first_line "$work/$opener" >/dev/null || fail "the link did not reach the $opener stand-in"
    # The user's environment is back now, and the program still answers.
    xdotool windowfocus --sync "$about"
    xdotool key --clearmodifiers Return
    wait_for_no_window About || fail "Enter did not hide the About box after the link"

    kill -TERM "$pid"
    wait_for_exit "$pid"
    [ "$exit_code" = 0 ] || fail "exit code $exit_code after SIGTERM"
    if [ "$silent" = none ]; then
        [ ! -s "$work/stderr" ] || fail "expected no warning, got: $(cat "$work/stderr")"
    else
        [ "$(grep -c . "$work/stderr")" = 1 ] && grep -q "the $silent bus at .* does not answer" "$work/stderr" ||
            fail "expected one warning about the $silent bus, got: $(cat "$work/stderr")"
    fi
}

# Fails unless the browser stand-in saw the two bus variables as given.
expect_browser_saw() { # session accessibility
    [ "$(browser_saw DBUS_SESSION_BUS_ADDRESS)" = "$1" ] &&
        [ "$(browser_saw AT_SPI_BUS_ADDRESS)" = "$2" ] ||
        fail "the browser did not get the user's environment: $(grep BUS_ADDRESS "$work/browser")"
}

echo "# a session bus that never answers"
start "$stand_in" "$work/session-bus" >"$work/session-ready"
[ "$(first_line "$work/session-ready")" = ready ] || fail "the silent session bus did not start"
use_the_program session browser DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
expect_browser_saw "unix:path=$work/session-bus" "(unset)"

echo "# a session bus whose accessibility bus never answers"
start dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus-address" 2>"$work/bus.log"
bus=$(first_line "$work/bus-address") || fail "the private session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$bus start "$stand_in" --a11y "$work/a11y-bus" >"$work/a11y-ready"
[ "$(first_line "$work/a11y-ready")" = ready ] || fail "the stand-in accessibility service did not start"
# As with a screen reader running, Qt asks for the accessibility bus and connects to it.
use_the_program accessibility browser DBUS_SESSION_BUS_ADDRESS="$bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
expect_browser_saw "$bus" "(unset)"

echo "# an accessibility bus given in AT_SPI_BUS_ADDRESS that never answers"
use_the_program accessibility browser DBUS_SESSION_BUS_ADDRESS="$bus" \
    AT_SPI_BUS_ADDRESS="unix:path=$work/a11y-bus"
expect_browser_saw "$bus" "unix:path=$work/a11y-bus"

echo "# the session bus stays in use: a sandboxed program opens the link through the portal"
DBUS_SESSION_BUS_ADDRESS=$bus start "$stand_in" --portal "$work/portal" >"$work/portal-ready"
[ "$(first_line "$work/portal-ready")" = ready ] || fail "the stand-in portal did not start"
# SNAP tells Qt that it runs sandboxed, so it asks the portal rather than starting a browser.
use_the_program accessibility portal DBUS_SESSION_BUS_ADDRESS="$bus" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SNAP=1
[[ $(first_line "$work/portal") == https://* ]] || fail "the portal got: $(cat "$work/portal")"
[ ! -e "$work/browser" ] || fail "a browser was started besides the portal"

echo "# a session bus that answers 300 ms late, like a healthy one on a loaded machine"
start dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/real-bus" \
    --print-address=1 >"$work/real-bus-address" 2>>"$work/bus.log"
first_line "$work/real-bus-address" >/dev/null || fail "the second private session bus did not start"
start "$stand_in" --late 300 "$work/late-bus" "$work/real-bus" >"$work/late-ready"
[ "$(first_line "$work/late-ready")" = ready ] || fail "the late session bus did not start"
use_the_program none browser DBUS_SESSION_BUS_ADDRESS="unix:path=$work/late-bus"
expect_browser_saw "unix:path=$work/late-bus" "(unset)"
echo "all silent-bus checks passed"
