#!/usr/bin/env bash
# Takes the README's screenshots of the real windows on a private X server:
# docs/dice.png after a two-dice roll, docs/about.png of the About box, and
# docs/dice-dark.png of the dice window under a dark palette.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cmake --preset default -DBUILD_TESTING=ON >/dev/null
cmake --build --preset default -j"$(nproc)" --target tessarin screenshot_dice
source scripts/xsession.sh
mkdir -p docs

start_xvfb
start build/default/src/tessarin
dice=$(wait_for_window Tessarin) || fail "the dice window did not appear"
xdotool mousemove --window "$dice" 148 104 click 1 # "2"
xdotool mousemove --window "$dice" 37 103 click 1  # Roll
sleep 0.3
import -window "$dice" docs/dice.png
xdotool mousemove --window "$dice" 89 63 click 1 # "!"
about=$(wait_for_window About) || fail "the About box did not appear"
sleep 0.3
import -window "$about" docs/about.png
dist/screenshot.sh --dark docs/dice-dark.png
echo "saved docs/dice.png, docs/about.png and docs/dice-dark.png"
