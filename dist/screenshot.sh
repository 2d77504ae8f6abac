#!/usr/bin/env bash
# Takes a screenshot of the real dice window, two dice rolled, on a private X server.
# Usage: dist/screenshot.sh [--dark] [--build DIR] OUTPUT.png
#   --dark       use a dark palette instead of the standard one
#   --build DIR  the build directory holding tests/desktop/screenshot_dice (default build/default)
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
helper=$build/tests/desktop/screenshot_dice
# Built for another processor, it runs through its launcher, under the target's emulator.
[ -x "$build/emulated/screenshot_dice" ] && helper=$build/emulated/screenshot_dice
[ -x "$helper" ] || { echo "$helper is not built" >&2; exit 1; }

source "$root/scripts/xsession.sh"
start_xvfb 640x480

QT_QPA_PLATFORM=xcb start "$helper" "${options[@]}"
window=$(wait_for_window Tessarin) || fail "the dice window did not appear"
# The first frame is drawn right after mapping; wait until it is not blank.
for _ in $(seq 50); do
    import -window "$window" "$output"
    [ "$(convert "$output" -format '%k' info:)" -gt 1 ] && break
    sleep 0.1
done
echo "$output"
