#!/usr/bin/env bash
# Runs the built program on a private X server and uses it as a person would:
# finds its window, rolls, opens and closes the About box, and closes the program.
# Usage: program.sh TESSARIN CLOSE_WINDOW RES_DIR
set -euo pipefail
program=$1 close_window=$2 res=$3
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A private X server on a free display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Waits until a window with this exact title is mapped (or gone) and prints its id.
window_named() {
    local title=$1
    for _ in $(seq 400); do
        local id
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.025
    done
    return 1
}
window_gone() {
    for _ in $(seq 400); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.025
    done
    return 1
}
# Waits for the program to end and sets exit_code.
wait_exit() {
    local pid=$1
    for _ in $(seq 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.025; done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end"
    exit_code=0
    wait "$pid" || exit_code=$?
}
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'; }

start_program() {
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    dice=$(window_named Tessarin) || fail "no window titled Tessarin"
}

echo "# the dice window"
start_program
# The window may be mapped a moment before it is moved to its place.
for _ in $(seq 200); do
    read -r x y width height < <(geometry "$dice")
    [ "$x,$y" = "366,239" ] && break
    sleep 0.025
done
[ "$width x $height" = "177 x 122" ] || fail "client area is $width x $height"
[ "$x,$y" = "366,239" ] || fail "the dice window opened at $x,$y"
[ -z "$(xdotool search --onlyvisible --name '^About$' 2>/dev/null || true)" ] ||
    fail "the About box shows at start"

echo "# roll, and find a face where the first die's picture goes"
for face in 1 2 3 4 5 6; do convert "$res/face$face.ico" "$work/face$face.png"; done
xdotool mousemove --window "$dice" 37 103 click 1
shown=
for _ in $(seq 100); do
    import -window "$dice" "$work/shot.png"
    convert "$work/shot.png" -crop 32x32+24+8 +repage "$work/first.png"
    for face in 1 2 3 4 5 6; do
        if [ "$(compare -metric AE "$work/first.png" "$work/face$face.png" null: 2>&1)" = 0 ]; then
            shown=$face
        fi
    done
    [ -n "$shown" ] && break
    sleep 0.02
done
[ -n "$shown" ] || fail "no face drawn at the first die's place after Roll"
echo "face $shown shown"

echo "# '!' opens the About box, centred; Enter hides it"
xdotool mousemove --window "$dice" 89 63 click 1
about=$(window_named About) || fail "no About window after '!'"
read -r x y width height < <(geometry "$about")
[ "$width x $height" = "298 x 213" ] || fail "About box is $width x $height"
[ $(( (x + width / 2 - 640) ** 2 <= 4 && (y + height / 2 - 512) ** 2 <= 4 )) = 1 ] ||
    fail "About box at $x,$y is not centred"
xdotool windowfocus --sync "$about"
xdotool key --clearmodifiers Return
window_gone About || fail "Enter did not hide the About box"
kill -0 "$program_pid" || fail "hiding the About box ended the program"

echo "# closing the dice window ends the program, About box open or not"
xdotool mousemove --window "$dice" 89 63 click 1
window_named About >/dev/null || fail "'!' did not show the About box again"
"$close_window" "$dice"
wait_exit "$program_pid"
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the dice window"

echo "# the end of the session ends the program with exit code 0"
for signal in TERM HUP; do
    start_program
    kill -s "$signal" "$program_pid"
    wait_exit "$program_pid"
    [ "$exit_code" = 0 ] || fail "exit code $exit_code after SIG$signal"
done
echo "all end-to-end checks passed"
