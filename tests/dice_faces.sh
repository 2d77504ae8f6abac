# shellcheck shell=bash
# Reading the dice off a screenshot of the dice window: which face each die's picture shows.
# Source it after scripts/xsession.sh; the caller sets $dice to the dice window's id.
# shellcheck disable=SC2154 # work and wait_limit are xsession.sh's, dice the caller's

# Turns the committed face pictures in RES_DIR into the PNG files the comparisons use.
load_face_pictures()
{
    local face
    for face in 1 2 3 4 5 6; do convert "$1/face$face.xpm" "$work/face$face.png"; done
}

# Prints the face shown at a die's place in the window $dice (its picture's left edge), or
# nothing.
face_at()
{
    import -window "$dice" "$work/shot.png"
    convert "$work/shot.png" -crop "32x32+$1+8" +repage "$work/die.png"
    local face
    for face in 1 2 3 4 5 6; do
        if same_picture "$work/die.png" "$work/face$face.png"; then
            echo "$face"
        fi
    done
}

# Waits until both dice's places show what is expected ("" for no face).
faces_are()
{
    first=$(face_at 24) second=$(face_at 120)
    [ "$first,$second" = "$1,$2" ]
}
wait_for_faces()
{
    local first second
    wait_until "$wait_limit" faces_are "$1" "$2" ||
        fail "the dice show '$first' and '$second', not '$1' and '$2'"
}

# Uses the dice window $dice of a program started with the clock frozen at 12:00:00.000 UTC,
# whatever machine it runs on: two dice rolled show 3 and 3, one die then shows 5, and '!'
# opens the About box at its size, which Enter hides again. With a SCREENSHOT_DIR, saves the
# dice window as dice-NAME.png and the screen with the About box as about-NAME.png.
# Usage: roll_at_frozen_clock NAME [SCREENSHOT_DIR]
roll_at_frozen_clock()
{
    local name=$1 shots=${2:-}
    echo "# two dice rolled right after 12:00:00.000 show 3 and 3"
    xdotool mousemove --window "$dice" 145 104 click 1
    xdotool mousemove --window "$dice" 37 103 click 1
    wait_for_faces 3 3
    [ -z "$shots" ] || import -window "$dice" "$shots/dice-$name.png"

    echo "# one die: the next draw, 5, and no second face"
    xdotool mousemove --window "$dice" 105 104 click 1
    xdotool mousemove --window "$dice" 37 103 click 1
    wait_for_faces 5 ""

    echo "# '!' opens the About box; Enter hides it"
    xdotool mousemove --window "$dice" 89 63 click 1
    local about width height
    about=$(wait_for_window About) || fail "no About window after '!'"
    read -r _ _ width height < <(window_geometry "$about")
    [ "$width x $height" = "298 x 213" ] || fail "About box is $width x $height"
    [ -z "$shots" ] || import -window root "$shots/about-$name.png"
    press_keys "$about" Return
    wait_for_no_window About || fail "Enter did not hide the About box"
}
