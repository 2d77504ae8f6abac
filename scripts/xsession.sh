# shellcheck shell=bash
# Shell helpers for scripts and tests that use the program's windows: a private X server
# and waits with a time limit. Source it; it sets up a work directory ($work) that is
# removed on exit, together with every process started through these helpers.

# Strict errors, also inside $(...), and the clean-ups of lib.sh, which cleanup below joins.
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

work=$(mktemp -d)
started_pids=()

cleanup()
{
    # Windows programs and the Wine server of a prefix made here first.
    if [[ ${WINEPREFIX:-} == "$work"/* ]]; then
        wineserver -k 2>/dev/null || true
    fi
    # Last started first, so programs go before their X server.
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        kill "${started_pids[i]}" 2>/dev/null || true
        wait "${started_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
at_exit cleanup

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# From here on, a command that fails and so ends the script says which command it was, where,
# and with which exit code; what it printed went to the script's output before that.
report_failures()
{
    set -o errtrace
    trap 'failed_command $? "$BASH_COMMAND" "${BASH_SOURCE[0]##*/}" "$LINENO"' ERR
}
failed_command()
{
    echo "FAIL: $3 line $4: '$2' exited with $1" >&2
}

# Runs a command whose output is only wanted when it fails: then its output is shown and the
# script ends, naming the command.
quietly()
{
    local status=0
    "$@" >"$work/quietly.log" 2>&1 || status=$?
    [ "$status" = 0 ] && return 0
    cat "$work/quietly.log" >&2
    fail "'$*' exited with $status"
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

# Starts Xvfb on a display number it chooses itself, with a screen of the given size
# (1280x1024 unless said), and exports DISPLAY once it accepts connections. With
# -noreset the server stays as it is when its last client leaves, so a program started
# right after another has ended never meets a server in the middle of a reset.
start_xvfb()
{
    need Xvfb
    local size=${1:-1280x1024}
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$work/display" 2>"$work/xvfb.log" &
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

# Debian unstable's Wine keeps its server in Wine's library folder alone, where wine finds it;
# the scripts call it by name, so it is put on PATH from there.
wineserver_on_path()
{
    command -v wineserver >/dev/null && return 0
    local server
    for server in /usr/lib/*/wine/wineserver /usr/lib/wine/wineserver; do
        [ -x "$server" ] || continue
        mkdir -p "$work/bin" && ln -sf "$server" "$work/bin/wineserver"
        export PATH=$work/bin:$PATH
        return 0
    done
}

# Makes a private Wine prefix in $work and waits until the Wine server that set it up has
# gone, so that the caller may start one that stays (wineserver -p). Wine's own messages,
# and its offers to install Mono and Gecko, stay away. Its programs end on exit.
start_wine_prefix()
{
    wineserver_on_path
    need wine wineserver
    export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    quietly wineboot -i
    wineserver -w
}

# Ends a Wine server that stays up (wineserver -p) as Windows ends a session, and waits until
# it has gone.
end_wine_server()
{
    # With Wine's own error messages, for a failure to say what Wine met.
    WINEDEBUG=err+all quietly wineboot --end-session --shutdown
    wineserver -k
    wineserver -w
}

# Makes the Wine prefix report Windows 10 or 11 (the argument), as a machine with the latest
# update of that version does: Windows 11 is Windows 10 with a build number from 22000 on.
# The values are those winecfg's "/v win10" writes, with the build number changed; regedit
# writes them, as winecfg starts through ShellExecuteEx, which once failed on a loaded machine
# ("Internal error").
set_windows_version()
{
    local build
    case $1 in
        10) build=19045 ;;
        11) build=22631 ;;
        *) fail "set_windows_version: no Windows $1" ;;
    esac
    cat >"$work/windows-$1.reg" <<END
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion]
"CSDVersion"=""
"CurrentBuild"="$build"
"CurrentBuildNumber"="$build"
"CurrentMajorVersionNumber"=dword:0000000a
"CurrentMinorVersionNumber"=dword:00000000
"CurrentVersion"="10.0"
"ProductName"="Microsoft Windows 10"

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Windows]
"CSDVersion"=dword:00000000
END
    quietly wine regedit /S "$work/windows-$1.reg"
    # What cmd prints is what counts: its exit code was once 1 on a busy machine, for a reason
    # not known; a wrong or missing version still fails here.
    local reported status=0
    reported=$(wine cmd /c ver 2>&1) || status=$?
    [[ $reported == *"10.0.$build"* ]] ||
        fail "Wine reports '$reported' (exit code $status), not Windows $1"
}

# Starts a program in the background, to be ended on exit, and sets started_pid.
start()
{
    "$@" &
    started_pid=$!
    started_pids+=("$started_pid")
}

# How long a wait for a window, the focus or a program's end may take before it fails: a
# bound by the clock, long enough for a machine that is building beside the tests. A wait
# ends as soon as its condition holds.
wait_limit=60

# Runs a command every 25 ms until it succeeds, for at most SECONDS by the clock; a busy
# machine makes each try slower, not the limit shorter.
# Usage: wait_until SECONDS COMMAND...
wait_until()
{
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.025
    done
}

# Starts openbox, after PREFIX (env HOME=... for its own defaults, say), and waits until it
# manages the screen, as a desktop's window manager does before any program starts: a window
# that a program maps while openbox is still starting up can be left unmapped for good.
# (Output is matched whole: grep -q could end xprop early, failing the pipe.)
window_manager_ready() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1) == *'window id'* ]]; }
# Usage: start_window_manager [PREFIX...]
start_window_manager()
{
    need openbox xprop
    start "$@" openbox
    wait_until "$wait_limit" window_manager_ready || fail "openbox did not start"
}

# Prints the id of a mapped window with exactly this title, or fails. A window that goes
# away while xdotool walks the window tree ends xdotool with an X error (a window manager
# makes and drops windows of its own), so each search is a fresh one.
visible_window()
{
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .
}

# Waits until a window with exactly this title is mapped, and prints its id.
wait_for_window()
{
    need xdotool
    wait_until "$wait_limit" visible_window "$1"
}

# Waits until no window with exactly this title is mapped.
no_visible_window() { ! visible_window "$1" >/dev/null; }
wait_for_no_window()
{
    wait_until "$wait_limit" no_visible_window "$1"
}

# Waits until the X keyboard focus is on this window.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
wait_for_focus()
{
    wait_until "$wait_limit" has_focus "$1"
}

# Presses keys in a window as a user does: once it is in front and has the keyboard focus,
# which a window just brought to the front may not have yet.
# Usage: press_keys WINDOW KEY...
press_keys()
{
    local window=$1
    shift
    xdotool windowactivate --sync "$window"
    wait_for_focus "$window" ||
        fail "the window '$(xdotool getwindowname "$window")' did not get the keyboard focus"
    xdotool key --clearmodifiers "$@"
}

# Prints where a window's client area is on the screen and its size: x y width height.
window_geometry()
{
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Waits for a started program to end and sets exit_code.
has_ended() { ! kill -0 "$1" 2>/dev/null; }
wait_for_exit()
{
    wait_until "$wait_limit" has_ended "$1" || fail "the program did not end"
    exit_code=0
    # shellcheck disable=SC2034 # for the caller
    wait "$1" || exit_code=$?
}

# Whether two pictures are the same, pixel for pixel. compare prints how many pixels differ:
# "0" from ImageMagick 6, "0 (0)" from 7, which adds the share of the picture they make.
same_picture()
{
    local differing
    differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "${differing%% *}" = 0 ]
}
