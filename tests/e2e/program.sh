#!/usr/bin/env bash
# Runs the built program on a private X server and uses it as a person would:
# finds its window, rolls, opens and closes the About box, and closes the program.
# Usage: program.sh TESSARIN CLOSE_WINDOW RES_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
program=$1 close_window=$2 res=$3
need xdotool xwininfo xprop import compare convert

start_xvfb 1280x1024
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

start_program() {
    start "$program"
    program_pid=$started_pid
    dice=$(wait_for_window Tessarin) || fail "no window titled Tessarin"
}

echo "# the dice window opens alone, at its place"
start_program
# The window may be mapped a moment before it is moved to its place.
for _ in $(seq 200); do
    read -r x y width height < <(window_geometry "$dice")
    [ "$x,$y" = "366,239" ] && break
    sleep 0.025
done
[ "$width x $height" = "177 x 122" ] || fail "client area is $width x $height"
[ "$x,$y" = "366,239" ] || fail "the dice window opened at $x,$y"
[ -z "$(xdotool search --onlyvisible --name '^About$' 2>/dev/null || true)" ] ||
    fail "the About box shows at start"

echo "# roll, and find a face where the first die's picture goes"
for face in 1 2 3 4 5 6; do convert "$res/face$face.xpm" "$work/face$face.png"; done
xdotool mousemove --window "$dice" 37 103 click 1
shown=
for _ in $(seq 100); do
    import -window "$dice" "$work/shot.png"
    convert "$work/shot.png" -crop 32x32+24+8 +repage "$work/first.png"
    for face in 1 2 3 4 5 6; do
        if same_picture "$work/first.png" "$work/face$face.png"; then
            shown=$face
        fi
    done
    [ -n "$shown" ] && break
    sleep 0.02
done
[ -n "$shown" ] || fail "no face drawn at the first die's place after Roll"
echo "face $shown shown"
# The pictures are compiled in and read by Qt itself.
if grep -q '/imageformats/' "/proc/$program_pid/maps"; then
    fail "an image plugin was loaded to show the pictures"
fi

echo "# '!' opens the About box, centred; Enter hides it"
xdotool mousemove --window "$dice" 89 63 click 1
about=$(wait_for_window About) || fail "no About window after '!'"
read -r x y width height < <(window_geometry "$about")
[ "$width x $height" = "298 x 213" ] || fail "About box is $width x $height"
[ $(((x + width / 2 - 640) ** 2 <= 4 && (y + height / 2 - 512) ** 2 <= 4)) = 1 ] ||
    fail "About box at $x,$y is not centred"
[[ $(xprop -id "$dice" _NET_WM_ICON) == *'Icon (32 x 32)'* ]] || fail "the dice window has no icon"
[[ $(xprop -id "$about" _NET_WM_ICON) == *'not found'* ]] || fail "the About box asks for an icon"
xdotool windowfocus --sync "$about"
xdotool key --clearmodifiers Return
wait_for_no_window About || fail "Enter did not hide the About box"
kill -0 "$program_pid" || fail "hiding the About box ended the program"

echo "# closing the dice window ends the program, About box open or not"
xdotool mousemove --window "$dice" 89 63 click 1
wait_for_window About >/dev/null || fail "'!' did not show the About box again"
"$close_window" "$dice"
wait_for_exit "$program_pid"
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the dice window"

echo "# the end of the session ends the program with exit code 0"
for signal in TERM HUP; do
    start_program
    kill -s "$signal" "$program_pid"
    wait_for_exit "$program_pid"
    [ "$exit_code" = 0 ] || fail "exit code $exit_code after SIG$signal"
done
echo "all end-to-end checks passed"
