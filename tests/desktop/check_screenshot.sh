#!/usr/bin/env bash
# The screenshot script gives a picture of the whole dice window, and --dark a dark one.
# Usage: check_screenshot.sh SCREENSHOT_SCRIPT BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
need Xvfb xdotool import convert
"$1" --dark --build "$2" "$work/dark.png"
[ "$(convert "$work/dark.png" -format '%wx%h' info:)" = 177x122 ] || fail "wrong size"
# The window's background, below the lower line at the far left, is dark.
lightness=$(convert "$work/dark.png" -crop 1x1+2+119 -colorspace Gray -format '%[fx:int(255*u)]' info:)
echo "background lightness $lightness"
[ "$lightness" -lt 100 ] || fail "the dark palette was not used"
echo PASS
