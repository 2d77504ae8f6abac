#!/usr/bin/env bash
# Drives the dice window over the AT-SPI accessibility bus, as a screen reader does,
# on a private session bus and X server, or with "wayland" on a private headless
# Wayland compositor.
# Usage: atspi_dice_window.sh PROGRAM [wayland]
set -euo pipefail
shopt -s inherit_errexit
skip() { echo "SKIP: $*"; exit 77; }
server=Xvfb
[ "${2:-}" = wayland ] && server=weston
for program in dbus-run-session "$server"; do
    command -v "$program" >/dev/null || skip "$program is not installed"
done
# The distribution's Python, which has the distribution's pyatspi, whatever else is first
# on the path.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
[ -e /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
# The accessibility bus's socket goes in the runtime directory, or without one in the home
# directory's cache under a fixed name: tests running side by side would share one bus.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$python" "$(dirname "$0")/atspi_dice_window.py" "$@"
