#!/usr/bin/env bash
# Builds Tessarin and starts it.
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
scripts/setup.sh run
# The tests need more packages than the program; scripts/test.sh turns them back on.
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset default -j"$(nproc)" --target tessarin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "tessarin: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Run it from a desktop session, or under Xvfb: xvfb-run -a $0" >&2
    exit 1
fi
exec build/default/src/tessarin
