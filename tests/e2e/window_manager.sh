#!/usr/bin/env bash
# Runs the built program under a real window manager (openbox, on a private X server):
# the frames it draws, where the windows go, their icons, and when tooltips show.
# Usage: window_manager.sh TESSARIN
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
program=$1
need openbox xdotool xwininfo xprop xev

start_xvfb 1280x1024
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# Openbox with its own defaults, whatever the user has configured.
start_window_manager env HOME="$work" XDG_CONFIG_HOME="$work/config"

# Prints a window's frame on the screen, x y width height, once the window manager has
# said how large the frame is.
frame_geometry()
{
    for _ in $(seq 400); do
        [[ $(xprop -id "$1" _NET_FRAME_EXTENTS) == *=* ]] && break
        sleep 0.025
    done
    local x y width height left right top bottom
    read -r x y width height < <(window_geometry "$1")
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))
}

# Prints the width of the tooltip the program shows, its one window besides the dice
# window and the About box. Fails with 1 when none shows, with 2 when the window list
# could not be read (a window went away while it was read).
tooltip_width()
{
    local ids id
    ids=$(xdotool search --onlyvisible --class '^tessarin$' 2>/dev/null) || return 2
    for id in $ids; do
        if [ "$id" != "$dice" ] && [ "$id" != "$about" ]; then
            ids=$(window_geometry "$id" 2>/dev/null) || return 2
            echo "$ids" | cut -d ' ' -f 3
            return 0
        fi
    done
    return 1
}

# Waits until a tooltip shows and prints its width, or with "none" until none shows,
# polling at most LIMIT times (400 unless said).
wait_for_tooltip()
{
    local width found
    for _ in $(seq "${2:-400}"); do
        found=0
        width=$(tooltip_width) || found=$?
        case "${1:-shown},$found" in
        shown,0) echo "$width" && return 0 ;;
        none,1) return 0 ;;
        esac
        sleep 0.025
    done
    return 1
}

# Rests the pointer on a point of a window, coming from another point so that it moves.
rest_on()
{
    xdotool mousemove --window "$1" 2 2 mousemove --window "$1" "$2" "$3"
}

# Rests on a window's point until a tooltip shows and prints its width. A tooltip shows
# for a few seconds only, so a busy machine may miss it: the rest is tried three times.
# Each try ends a pixel further on: a busy program may see only where the pointer ends,
# and Qt takes a move to where the pointer already was for no move at all.
tooltip_on()
{
    local step
    for step in 1 2 3; do
        rest_on "$1" $(($2 + step)) $(($3 + step))
        wait_for_tooltip shown 120 && return 0
    done
    return 1
}

activate()
{
    xdotool windowactivate --sync "$1"
    wait_for_tooltip none || fail "a tooltip stays after another window is activated"
}

echo "# the dice window's frame opens at the window's place"
start "$program"
dice=$(wait_for_window Tessarin) || fail "no window titled Tessarin"
read -r x y _ _ < <(frame_geometry "$dice")
[ "$x,$y" = "366,239" ] || fail "the dice window's frame opened at $x,$y"

echo "# the About box opens with its whole frame centred on the screen"
xdotool mousemove --window "$dice" 89 63 click 1
about=$(wait_for_window About) || fail "no About window after '!'"
read -r x y width height < <(frame_geometry "$about")
[ $(((2 * x + width - 1280) ** 2 <= 4 && (2 * y + height - 1024) ** 2 <= 4)) = 1 ] ||
    fail "the About box's frame, $width x $height at $x,$y, is not centred"

echo "# the About box asks for no icon; openbox gives it a stand-in, not the program's"
[[ $(xprop -id "$dice" _NET_WM_ICON) == *'Icon (32 x 32)'* ]] || fail "the dice window has no icon"
[ "$(xprop -id "$about" _NET_WM_ICON)" != "$(xprop -id "$dice" _NET_WM_ICON)" ] ||
    fail "the About box shows the program icon"

echo "# tooltips show over the window that is not active"
activate "$about"
about_tip=$(tooltip_on "$dice" 89 63) || fail "no tooltip on '!' while the About box is active"
activate "$dice"
link_tip=$(tooltip_on "$about" 210 142) ||
    fail "no tooltip on the link while the dice window is active"
# "About" makes a narrower tooltip than the web address.
[ "$about_tip" -lt "$link_tip" ] || fail "tooltips $about_tip and $link_tip px wide"

echo "# no tooltips while another program is active"
wait_for_tooltip none || fail "the link's tooltip stays"
start xev -geometry 100x100+0+0 >/dev/null
other=$(wait_for_window 'Event Tester') || fail "xev did not start"
activate "$other"
rest_on "$dice" 89 63
# For two seconds, four times the half second after which a tooltip would show.
end=$((${EPOCHREALTIME/./} + 2000000))
while ((${EPOCHREALTIME/./} < end)); do
    tooltip_width >/dev/null && fail "a tooltip shows while xev is active"
    sleep 0.025
done
echo "all window manager checks passed"
