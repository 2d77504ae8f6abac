#!/usr/bin/env bash
# Takes the README's screenshots of the real windows on a private X server:
# docs/dice.png after a two-dice roll, docs/about.png of the About box.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target tessarin
mkdir -p docs
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "screenshots: $*" >&2; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

window_named() {
    for _ in $(seq 400); do
        local id
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.025
    done
    return 1
}

build/default/src/tessarin &
dice=$(window_named Tessarin) || fail "the dice window did not appear"
xdotool mousemove --window "$dice" 148 104 click 1 # "2"
xdotool mousemove --window "$dice" 37 103 click 1  # Roll
sleep 0.3
import -window "$dice" docs/dice.png
xdotool mousemove --window "$dice" 89 63 click 1 # "!"
about=$(window_named About) || fail "the About box did not appear"
sleep 0.3
import -window "$about" docs/about.png
echo "saved docs/dice.png and docs/about.png"
