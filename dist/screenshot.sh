#!/usr/bin/env bash
# Takes a screenshot of the real dice window, two dice rolled, on a private X server.
# Usage: dist/screenshot.sh [--dark] [--build DIR] OUTPUT.png
#   --dark       use a dark palette instead of the standard one
#   --build DIR  the build directory holding tests/screenshot_dice (default build/default)
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/default
options=()
output=
while [ $# -gt 0 ]; do
    case $1 in
    --dark) options+=(--dark) ;;
    --build) build=$2; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) output=$1 ;;
    esac
    shift
done
[ -n "$output" ] || { sed -n '3,6s/^# \{0,1\}//p' "$0" >&2; exit 2; }
helper=$build/tests/screenshot_dice
[ -x "$helper" ] || { echo "$helper is not built" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup()
{
    # Last started first, so the program goes before its X server.
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
    grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null && break
    sleep 0.1
done
grep -q '^[0-9][0-9]*$' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
display=$(head -n 1 "$work/display")
export DISPLAY=":$display"

QT_QPA_PLATFORM=xcb "$helper" "${options[@]}" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessarin$' | head -n 1)
[ -n "$window" ] || { echo "the dice window did not appear" >&2; exit 1; }
# The first frame is drawn right after mapping; wait until it is not blank.
for _ in $(seq 50); do
    import -window "$window" "$output"
    [ "$(convert "$output" -format '%k' info:)" -gt 1 ] && break
    sleep 0.1
done
echo "$output"
