# shellcheck shell=bash
# Shell helpers for the desktop tests: a private X server and waits with a time limit.
# Source it; it sets up a work directory ($work) that is removed on exit, together
# with every process started through these helpers.

work=$(mktemp -d)
started_pids=()

cleanup()
{
    # Last started first, so programs go before their X server.
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        kill "${started_pids[i]}" 2>/dev/null || true
        wait "${started_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

skip()
{
    echo "SKIP: $*"
    exit 77
}

need()
{
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null || skip "$program is not installed"
    done
}

# Starts Xvfb on a display number it chooses itself and exports DISPLAY once it
# accepts connections.
start_xvfb()
{
    need Xvfb
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    started_pids+=($!)
    local display
    for _ in $(seq 100); do
        if grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; then
            display=$(head -n 1 "$work/display")
            export DISPLAY=":$display"
            return 0
        fi
        kill -0 "${started_pids[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/xvfb.log" >&2
    fail "Xvfb did not start"
}

# Waits until a window with exactly this title is mapped and prints its id.
wait_for_window()
{
    need xdotool
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
